'use strict';
// The saved game in the browser: kept when the page is hidden or reloaded,
// continued after, and a damaged or foreign set kept aside for a fresh start.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const shared = support.siteAndBrowser();
const { skip } = shared;

// Room 1 with the stick taken and the stick's close-up open.
const MID_PLAY = 'wait 13s\ntap play_btn\ntap next_btn\ntap room.dor.sk\nwait 2s\ntap room.dor.m10\nwait 10ms';

async function freshGame() {
  const context = await shared.browser.newContext(support.PHONE);
  return support.openGame(context, shared.site.url);
}

function databaseRows(page, table = 'rows') {
  return page.evaluate((table) => new Promise((resolve, reject) => {
    const request = indexedDB.open('tessera', 1);
    request.onsuccess = () => {
      const all = request.result.transaction(table).objectStore(table).getAll();
      all.onsuccess = () => resolve(all.result);
      all.onerror = () => reject(all.error);
    };
    request.onerror = () => reject(request.error);
  }), table);
}

async function waitForSavedRows(page) {
  await page.waitForFunction(() => localStorage.getItem('tessera.journal') === null, null, { timeout: 5000 });
  return databaseRows(page);
}

test('hiding the page saves the game to IndexedDB', { skip }, async () => {
  const page = await freshGame();
  await support.playScript(page, MID_PLAY);
  assert.deepEqual(await databaseRows(page), []);
  await support.hidePage(page);
  const rows = await waitForSavedRows(page);
  const lastFrame = rows.find((row) => row.key === 'lastFrame');
  assert.ok(lastFrame, 'no lastFrame row among ' + rows.map((row) => row.key).join(' '));
  assert.equal(rows.find((row) => row.key === 'TopCount').value, 10);
  await page.context().close();
});

test('reloaded in the middle of play, Continue returns to the same room, items and close-up', { skip }, async () => {
  const page = await freshGame();
  await support.playScript(page, MID_PLAY);
  const before = { items: await support.read(page, 'items'), label: await support.read(page, 'label') };
  await page.reload();
  await support.waitForGame(page);
  await support.playScript(page, 'wait 13s\nexpect loadbtn.frame == 2\ntap loadbtn');
  assert.deepEqual({ items: await support.read(page, 'items'), label: await support.read(page, 'label') }, before);
  assert.equal(await support.read(page, 'room.dor.m10.frame'), '2');
  assert.equal(await support.read(page, 'MyVar.TopCount'), '10');
  await page.context().close();
});

test('a save whose transaction never completes is still there after a reload', { skip }, async () => {
  const page = await freshGame();
  await support.playScript(page, MID_PLAY);
  await page.evaluate(() => {
    window.tesseraPage.store.write = () => true;  // the page goes before the database hears of it
  });
  await support.hidePage(page);
  assert.deepEqual(await databaseRows(page), []);
  await page.reload();
  await support.waitForGame(page);
  await support.playScript(page, 'wait 13s\ntap loadbtn\nexpect items == [2]\nexpect room.dor.m10.frame == 2');
  const rows = await waitForSavedRows(page);
  assert.ok(rows.some((row) => row.key === 'lastFrame'), 'the journal reached the database');
  await page.context().close();
});

// Each way a saved row can go bad: the page starts on the title with nothing
// to continue, the old set is kept aside, and play goes on.
const damages = [
  { name: 'a value changed under its checksum', damage: (row) => ({ ...row, value: row.value + 1 }) },
  { name: 'a kind this game does not know', damage: (row) => ({ ...row, kind: 99 }) },
  { name: 'a row that is no row', damage: (row) => ({ key: row.key, junk: true }) },
];

for (const { name, damage } of damages) {
  test(`a saved set with ${name} is kept aside and the game starts afresh`, { skip }, async () => {
    const page = await freshGame();
    await support.playScript(page, MID_PLAY);
    await support.hidePage(page);
    const rows = await waitForSavedRows(page);
    const damaged = damage(rows.find((row) => row.key === 'lastFrame'));
    await page.evaluate((damaged) => new Promise((resolve) => {
      const request = indexedDB.open('tessera', 1);
      request.onsuccess = () => {
        const transaction = request.result.transaction('rows', 'readwrite');
        transaction.objectStore('rows').put(damaged);
        transaction.oncomplete = resolve;
      };
    }), damaged);
    await page.reload();
    await support.waitForGame(page);
    await support.playScript(page, 'wait 13s\nexpect label == "playpage"\nexpect loadbtn.frame == 1');
    const kept = await databaseRows(page, 'kept');
    assert.equal(kept.length, 1);
    assert.match(kept[0].reason, /lastFrame/);
    assert.equal(JSON.parse(kept[0].rows).length, rows.length);
    await support.playScript(page, 'tap play_btn\ntap next_btn\nexpect label == "main"\nexpect items == []');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

test('offline, the game shows its notice; back online it goes', { skip }, async () => {
  const page = await freshGame();
  const intoRoom = 'wait 13s\ntap play_btn\ntap next_btn';
  await support.playScript(page, intoRoom);
  await page.context().setOffline(true);
  await support.playScript(page, 'wait 3s\nexpect popUp.visible == true');
  await support.assertLooksLikeDesktop(page, `${intoRoom}\nnetwork off\nwait 3s`, 'offline notice');
  await page.context().setOffline(false);
  await support.playScript(page, 'wait 100ms\nexpect popUp.visible == false');
  await page.context().close();
});
