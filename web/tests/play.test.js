'use strict';
// Room 1 played to room 2 with the finger, as a player on a phone would.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support.js');

const missing = support.missingTool();
let site, browser;

before(async () => {
  if (missing) return;
  site = await support.startSite();
  browser = await support.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

test('room 1 is played to room 2 with touches on the canvas', { skip: missing || false }, async () => {
  const context = await browser.newContext(support.PHONE);
  const page = await support.openGame(context, site.url);
  const script = fs.readFileSync(path.join(support.ROOT, 'tests', 'game', 'room1-playthrough.play'), 'utf8');
  await support.playScript(page, script);
  assert.equal(await support.read(page, 'label'), '"f1"');
  assert.deepEqual(page.problems, []);
  await context.close();
});
