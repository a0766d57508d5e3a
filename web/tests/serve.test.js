'use strict';
// The page's server hands out files of the site folder only, with the types
// browsers insist on.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, fileFor } = require('../serve.js');

const outside = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'tessera-serve-')));
const root = path.join(outside, 'site');
let server, base;

before(async () => {
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(root, 'tessera.wasm'), Buffer.from([0, 97, 115, 109]));
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'not for the page');
  server = serve(root);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  server.close();
  fs.rmSync(outside, { recursive: true, force: true });
});

test('paths that climb out of the site folder name no file', () => {
  for (const requested of ['/../secret.txt', '/%2e%2e/secret.txt', '/a/../../secret.txt', '/..%2fsecret.txt', '/%00', '/%zz']) {
    const file = fileFor(root, requested);
    assert.ok(file === null || file.startsWith(root + path.sep), `${requested} gave ${file}`);
  }
  assert.equal(fileFor(root, '/'), path.join(root, 'index.html'));
  assert.equal(fileFor(root, '/tessera.wasm?v=1'), path.join(root, 'tessera.wasm'));
});

test('files come with their types; missing ones and other methods do not', async () => {
  const cases = [
    ['GET', '/', 200, 'text/html; charset=utf-8'],
    ['GET', '/tessera.wasm', 200, 'application/wasm'],
    ['GET', '/nothing.js', 404, 'text/plain'],
    ['POST', '/', 405, null],
  ];
  for (const [method, url, status, type] of cases) {
    const answer = await fetch(base + url, { method });
    assert.equal(answer.status, status, `${method} ${url}`);
    assert.equal(answer.headers.get('content-type'), type, `${method} ${url}`);
  }
});
