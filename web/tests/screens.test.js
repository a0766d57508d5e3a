'use strict';
// The page as a phone shows it: the splash, then the title, each as the
// desktop draws the same moment.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const missing = support.missingTool();
let site, browser, context, page;

// The share of 16 x 16 cells whose median colour may differ from the desktop's
// picture by more than 48 in a channel: the two text rasterisers and the snow
// (random on each side) stay under it; a lost button (over 3%) does not.
const TOLERANCE = 0.025;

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

const screens = [
  { name: 'splash', lines: 'wait 1s', subject: 'frame', value: '1' },
  { name: 'title', lines: 'wait 12s', subject: 'label', value: '"playpage"' },
  { name: 'title menu', lines: 'tap menubtn1\nwait 1s', subject: 'label', value: '"playpage"' },
];

test('the splash, the title and its menu look as on the desktop', { skip: missing || false }, async () => {
  let played = '';
  for (const screen of screens) {
    await support.playScript(page, screen.lines);
    played += screen.lines + '\n';
    assert.equal(await support.read(page, screen.subject), screen.value, screen.name);
    const desktop = support.desktopScreenshot(played, screen.name.replace(' ', '-'));
    const difference = await support.differenceFromDesktop(page, desktop);
    assert.ok(difference.share < TOLERANCE, `${screen.name}: ${(difference.share * 100).toFixed(1)}% of the cells differ, at ${difference.cells.join(' ')}`);
  }
  assert.deepEqual(page.problems, []);
});

test('the stage fills the phone held sideways and asks to be turned when upright', { skip: missing || false }, async () => {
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
