// The web build in headless Chromium: it loads, runs frames, has a WebGL2 context, logs no
// errors, and keeps what was written to its saved-data folder across a reload.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { launchBrowser } from './Browser.mjs';
import { startServer } from './StaticServer.mjs';

const webDir = process.env.POPBOARD_WEB_DIR;
let server;
let url;
let browser;

before(async () => {
  assert.ok(webDir, 'POPBOARD_WEB_DIR must name the web build folder (tests/web/run.mjs sets it)');
  ({ server, url } = await startServer(webDir));
  browser = await launchBrowser(chromium);
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage() {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} for ${response.url()}`);
  });
  return { page, errors };
}

function waitForFrames(page, frames) {
  return page.waitForFunction(
    (least) => typeof Module !== 'undefined' && typeof Module.popboardState === 'function' &&
      Module.popboardState().frames > least,
    frames,
    { timeout: 30000 });
}

test('the page starts the game and runs frames without errors', async () => {
  const { page, errors } = await openPage();
  try {
    await page.goto(url);
    await waitForFrames(page, 10);
    const state = await page.evaluate(() => Module.popboardState());
    assert.ok(state.frames > 10);
    assert.notEqual(state.scene, '', 'a scene is loaded');
    assert.equal(state.storage, 'ready');
    assert.equal(state.webgl, true, 'the canvas has a WebGL2 context');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('files in the saved-data folder survive a reload', async () => {
  const { page, errors } = await openPage();
  try {
    await page.goto(url);
    await waitForFrames(page, 2);
    const marker = `saved at ${Date.now()}`;
    await page.evaluate((text) => new Promise((resolve, reject) => {
      FS.writeFile('/persistent/reload-check.txt', text);
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), marker);
    await page.reload();
    await waitForFrames(page, 2);
    const readBack = await page.evaluate(() => FS.readFile('/persistent/reload-check.txt', { encoding: 'utf8' }));
    assert.equal(readBack, marker);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
