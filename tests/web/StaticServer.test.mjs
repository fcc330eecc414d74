import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { mimeTypeOf, resolveInside, startServer } from './StaticServer.mjs';

test('request paths that leave the served folder are refused', () => {
  const root = '/srv/web';
  const cases = [
    ['/popboard.html', resolve(root, 'popboard.html')],
    ['/a/../popboard.js', resolve(root, 'popboard.js')],
    ['/../secret', resolve(root, 'secret')],
    ['/%2e%2e/%2e%2e/etc/passwd', resolve(root, 'etc/passwd')],
    ['/x%00.html', null],
    ['/%E0%A4%A', null],
  ];
  for (const [path, expected] of cases) assert.equal(resolveInside(root, path), expected, path);
});

test('the browser gets the types it needs to stream the module and the data package', () => {
  const cases = [
    ['popboard.wasm', 'application/wasm'],
    ['popboard.data', 'application/octet-stream'],
    ['popboard.js', 'text/javascript; charset=utf-8'],
    ['POPBOARD.HTML', 'text/html; charset=utf-8'],
    ['manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
    ['icons/icon-192.png', 'image/png'],
  ];
  for (const [file, type] of cases) assert.equal(mimeTypeOf(file), type, file);
});

test('the server answers on loopback with files, 404 for missing ones and 405 for writes', async () => {
  const root = mkdtempSync(join(tmpdir(), 'popboard-serve-'));
  writeFileSync(join(root, 'popboard.html'), '<p>hi</p>');
  const { server, url } = await startServer(root);
  try {
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const index = await fetch(url);
    assert.equal(index.status, 200);
    assert.equal(index.headers.get('content-type'), 'text/html; charset=utf-8');
    assert.equal(await index.text(), '<p>hi</p>');
    for (const query of ['?scene=showcase', '#top', 'popboard.html?scene=showcase']) {
      const page = await fetch(url + query);
      assert.equal(page.status, 200, query);
      assert.equal(await page.text(), '<p>hi</p>', query);
    }
    assert.equal((await fetch(url + 'missing.wasm')).status, 404);
    assert.equal((await fetch(url + 'popboard.html', { method: 'POST' })).status, 405);
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
