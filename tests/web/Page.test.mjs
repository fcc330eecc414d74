// The web build in headless Chromium: it loads, runs frames, has a WebGL2 context, logs no
// errors, keeps what was written to its saved-data folder across a reload, and its showcase's
// bubbles press under a tap. The showcase's picture goes to build/screenshots/web-showcase.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { launchBrowser } from './Browser.mjs';
import { startServer } from './StaticServer.mjs';

const webDir = process.env.POPBOARD_WEB_DIR;
const screenshotDir = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'screenshots');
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

// The page point over a canvas point: the page reports canvas units (720 wide, origin top-left),
// the canvas element may sit anywhere on the page at any size.
async function canvasToPage(page, point, canvasSize) {
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(box, 'the canvas is on the page');
  return { x: box.x + (point[0] * box.width) / canvasSize[0], y: box.y + (point[1] * box.height) / canvasSize[1] };
}

test('a tap on a showcase bubble presses it', async () => {
  const { page, errors } = await openPage();
  try {
    await page.goto(`${url}?scene=showcase`);
    await waitForFrames(page, 10);
    const before = await page.evaluate(() => Module.popboardState());
    assert.equal(before.scene, 'showcase');
    assert.equal(before.showcase.presses, 0);
    const index = 12;  // a bubble in the middle of the board
    const target = await canvasToPage(page, before.showcase.bubbles[index], before.showcase.canvasSize);
    await page.mouse.click(target.x, target.y);
    await page.waitForFunction(() => Module.popboardState().showcase.presses >= 1, null, { timeout: 10000 });
    const after = await page.evaluate(() => Module.popboardState());
    assert.equal(after.showcase.presses, 1);
    assert.deepEqual(after.showcase.pressed, [index]);
    await waitForFrames(page, after.frames + 3);
    mkdirSync(screenshotDir, { recursive: true });
    await page.screenshot({ path: join(screenshotDir, 'web-showcase.png') });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
