'use strict';
// The page as a phone shows it, screen after screen, each as the desktop draws
// the same moment of the same play.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const missing = support.missingTool();
const skip = missing || false;
let site, browser, context, page;

before(async () => {
  if (missing) return;
  site = await support.startSite();
  browser = await support.launchBrowser();
  context = await browser.newContext(support.PHONE);
  page = await support.openGame(context, site.url);
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

// One play, screen by screen: what leads to each and what the game says it shows.
const screens = [
  { name: 'splash', lines: 'wait 1s', subject: 'frame', value: '1' },
  { name: 'title', lines: 'wait 12s', subject: 'label', value: '"playpage"' },
  { name: 'title menu', lines: 'tap menubtn1\nwait 1s', subject: 'label', value: '"playpage"' },
  { name: 'how to play', lines: 'tap menubg1.close_btn\ntap insOpen.mc\nwait 1s', subject: 'insbg.y', value: '0' },
  { name: 'instructions', lines: 'tap insbg.close.mc\ntap play_btn\nwait 1s', subject: 'label', value: '"instrcutionpage"' },
  { name: 'room 1', lines: 'tap next_btn\nwait 1s', subject: 'label', value: '"main"' },
  { name: 'a close-up', lines: 'tap room.dor.m10\nwait 1s', subject: 'room.dor.m10.frame', value: '2' },
  { name: 'the in-game menu', lines: 'tap room.Down_btn\ntap menubtn\nwait 1s', subject: 'label', value: '"main"' },
];

test('every screen of a first play looks as on the desktop', { skip }, async () => {
  let played = '';
  for (const screen of screens) {
    await support.playScript(page, screen.lines);
    played += screen.lines + '\n';
    assert.equal(await support.read(page, screen.subject), screen.value, screen.name);
    await support.assertLooksLikeDesktop(page, played, screen.name);
  }
  assert.deepEqual(page.problems, []);
});

test('the screen fills the phone held sideways and asks to be turned when upright', { skip }, async () => {
  const bounds = await page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, turn: document.getElementById('turn').hidden };
  });
  assert.deepEqual(bounds, { width: 844, height: 390, turn: true });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => !document.getElementById('turn').hidden, null, { timeout: 5000 });
  await page.setViewportSize(support.PHONE.viewport);
  await page.waitForFunction(() => document.getElementById('turn').hidden, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => document.documentElement.scrollHeight <= window.innerHeight), true);
});
