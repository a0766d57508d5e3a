'use strict';
// The page as a phone shows it, screen after screen, each as the desktop draws
// the same moment of the same play.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

let context, page;
const shared = support.siteAndBrowser(async ({ browser, site }) => {
  context = await browser.newContext(support.PHONE);
  page = await support.openGame(context, site.url);
});
const { skip } = shared;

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

// Captions on a plain ground, each region holding one (the lines play on from
// the previous one's): the text's box as the desktop's font engine lays it
// out, its lines broken where it breaks them, within 3 stage pixels on every side.
const captions = [
  { name: 'the splash title', lines: 'wait 1s', region: { x: 200, y: 290, w: 400, h: 60 } },
  { name: 'the splash line', lines: '', region: { x: 200, y: 355, w: 400, h: 40 } },
  { name: 'the how-to-play text, wrapped', lines: 'wait 12s\ntap insOpen.mc\nwait 1s', region: { x: 140, y: 190, w: 520, h: 140 } },
];

test('captions sit where the desktop puts them, at its size', { skip }, async () => {
  // At one pixel a unit, as the desktop's picture, since hinting moves glyphs by the pixel.
  const context = await shared.browser.newContext({ ...support.PHONE, viewport: { width: 800, height: 530 } });
  const fresh = await support.openGame(context, shared.site.url);
  let played = '';
  for (const caption of captions) {
    await support.playScript(fresh, caption.lines);
    played += caption.lines + '\n';
    const shot = support.desktopScreenshot(played, caption.name.replace(/\W+/g, '-'));
    const { ours, theirs } = await support.inkBoxes(fresh, shot, caption.region);
    for (const side of ['left', 'top', 'right', 'bottom']) {
      assert.ok(Math.abs(ours[side] - theirs[side]) <= 3, `${caption.name}: ${side} ${ours[side]} against ${theirs[side]}`);
    }
  }
  await context.close();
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
