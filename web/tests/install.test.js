'use strict';
// Installable and offline: the manifest and its icons, and a game that starts
// with no network once the page has been opened.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const shared = support.siteAndBrowser();
const { skip } = shared;

test('the manifest names the game, holds landscape and lists icons that are there', { skip }, async () => {
  const manifest = await (await fetch(shared.site.url + 'manifest.webmanifest')).json();
  assert.equal(manifest.name, 'Tessera');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.icons.length >= 2);
  for (const icon of manifest.icons) {
    const answer = await fetch(shared.site.url + icon.src);
    assert.equal(answer.headers.get('content-type'), 'image/png', icon.src);
    const png = Buffer.from(await answer.arrayBuffer());
    const side = String(png.readUInt32BE(16));
    assert.equal(`${side}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
});

test('once opened, the game starts again with no network', { skip }, async () => {
  const context = await shared.browser.newContext(support.PHONE);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(support.gameUrl(shared.site.url, { worker: true }));
  await support.waitForGame(page);
  await page.waitForFunction(async () => {
    for (const name of await caches.keys()) {
      if (await (await caches.open(name)).match('tessera.wasm')) return true;
    }
    return false;
  }, null, { timeout: 10000 });
  await context.setOffline(true);
  await page.reload();
  await support.waitForGame(page);
  await support.playScript(page, 'wait 13s\nexpect label == "playpage"');
  assert.deepEqual(problems, []);
  await context.close();
});
