'use strict';
// Room 1 played to room 2 with the finger, as a player on a phone would.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support.js');

const shared = support.siteAndBrowser();
const { skip } = shared;

test('room 1 is played to room 2 with touches on the canvas', { skip }, async () => {
  const context = await shared.browser.newContext(support.PHONE);
  const page = await support.openGame(context, shared.site.url);
  const script = fs.readFileSync(path.join(support.ROOT, 'tests', 'game', 'room1-playthrough.play'), 'utf8');
  await support.playScript(page, script);
  assert.equal(await support.read(page, 'label'), '"f1"');
  assert.deepEqual(page.problems, []);
  await context.close();
});
