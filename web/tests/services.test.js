'use strict';
// The browser's facilities behind the game's services: sound after the first
// touch, silence while hidden, links in a new tab.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const shared = support.siteAndBrowser();
const { skip } = shared;

function soundState(page) {
  return page.evaluate(() => {
    const sound = window.tesseraPage.sound;
    return { context: sound.context ? sound.context.state : 'none', playing: sound.playing.size };
  });
}

test('sound starts with the first touch, the music plays in the rooms and stops while hidden', { skip }, async () => {
  const context = await shared.browser.newContext(support.PHONE);
  const page = await support.openGame(context, shared.site.url);
  await support.playScript(page, 'wait 13s');
  assert.deepEqual(await soundState(page), { context: 'none', playing: 0 });
  await support.playScript(page, 'tap play_btn\ntap next_btn\nwait 1s');
  await page.waitForFunction(() => window.tesseraPage.sound.context.state === 'running');
  assert.ok((await soundState(page)).playing >= 1, 'the music plays');
  await support.hidePage(page);
  await page.waitForFunction(() => window.tesseraPage.sound.context.state === 'suspended');
  await context.close();
});

test('the more-games link opens in a new tab', { skip }, async () => {
  const context = await shared.browser.newContext(support.PHONE);
  const page = await support.openGame(context, shared.site.url);
  await page.evaluate(() => {
    window.openedLinks = [];
    window.open = (url, target) => {
      window.openedLinks.push([url, target]);
      return null;
    };
  });
  await support.playScript(page, 'wait 13s\ntap menubtn1\ntap menubg1.more_btn');
  assert.deepEqual(await page.evaluate(() => window.openedLinks), [['https://www.example.com/tessera/more-games', '_blank']]);
  await context.close();
});

test('the first tap asks for full screen, held in landscape', { skip }, async () => {
  const context = await shared.browser.newContext(support.PHONE);
  const page = await support.openGame(context, shared.site.url, { fullscreen: true });
  await page.evaluate(() => {
    window.asked = [];
    document.documentElement.requestFullscreen = (options) => {
      window.asked.push(['fullscreen', options.navigationUI]);
      return Promise.resolve();
    };
    screen.orientation.lock = (orientation) => {
      window.asked.push(['lock', orientation]);
      return Promise.resolve();
    };
  });
  await support.playScript(page, 'wait 13s\ntap menubtn1\ntap menubg1.close_btn');
  await page.waitForFunction(() => window.asked.length === 2);
  assert.deepEqual(await page.evaluate(() => window.asked), [['fullscreen', 'hide'], ['lock', 'landscape']]);
  await context.close();
});
