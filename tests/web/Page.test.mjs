// The web build in headless Chromium: it loads on the game's first scene, runs frames, has a
// WebGL2 context and a sound output (opened after the first frame), logs no errors, keeps what was written to its saved-data folder across a reload,
// opens the game for a scene it does not have (the showcase is a desktop scene only), and asks
// nothing of any other origin than its own (every page test fails on such a request; one case
// here shows that the check catches one).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { openPage, startSession, waitForFrames, withPage } from './PageSession.mjs';

let session;
let url;

before(async () => {
  session = await startSession();
  ({ url } = session);
});

after(async () => {
  await session?.close();
});

const onPage = (body) => withPage(session, body);

test('the page starts the game and runs frames without errors', () => onPage(async (page) => {
  await page.goto(url);
  await waitForFrames(page, 10);
  const state = await page.evaluate(() => Module.popboardState());
  assert.ok(state.frames > 10);
  assert.equal(state.scene, 'policy', 'a new player starts at the consent window');
  assert.equal(state.storage, 'ready');
  assert.equal(state.webgl, true, 'the canvas has a WebGL2 context');
  assert.equal(state.audio, true, 'the sound output opened after the first frame (Web Audio through OpenAL)');
}));

test('files in the saved-data folder survive a reload', () => onPage(async (page) => {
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
}));

// The page point over a canvas point: the page reports canvas units (origin top-left),
// the canvas element may sit anywhere on the page at any size.
async function canvasToPage(page, point, canvasSize) {
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(box, 'the canvas is on the page');
  return { x: box.x + (point[0] * box.width) / canvasSize[0], y: box.y + (point[1] * box.height) / canvasSize[1] };
}

test('canvas points map onto the canvas element however the page is shaped', () => onPage(async (page) => {
  await page.goto(url);
  await waitForFrames(page, 2);
  // Phones in portrait and sideways, a wide window: the canvas fills the page edge to edge (no
  // bars beside it) and holds the whole 720x1280 layout area in the page's shape.
  for (const viewport of [{ width: 405, height: 720 }, { width: 900, height: 600 }, { width: 360, height: 800 },
    { width: 844, height: 390 }]) {
    await page.setViewportSize(viewport);
    const { frames } = await page.evaluate(() => Module.popboardState());
    await waitForFrames(page, frames + 2);
    const state = await page.evaluate(() => Module.popboardState());
    const [width, height] = state.canvasSize;
    const box = await page.locator('#canvas').boundingBox();
    const size = `${viewport.width}x${viewport.height}`;
    assert.ok(Math.abs(box.width - viewport.width) < 1 && Math.abs(box.height - viewport.height) < 1,
      `${size}: the canvas fills the page, not ${box.width}x${box.height}`);
    assert.ok(width >= 720 - 0.01 && height >= 1280 - 0.01 && (Math.abs(width - 720) < 0.01 || Math.abs(height - 1280) < 0.01),
      `${size}: the canvas ${width}x${height} holds 720x1280 and no more than it needs`);
    assert.ok(Math.abs(width / height - viewport.width / viewport.height) < 0.01, `${size}: the canvas keeps the page's shape`);
    for (const point of [[0, 0], [width, height], [360, height / 2], [100, 900]]) {
      const expected = await canvasToPage(page, point, state.canvasSize);
      const mapped = await page.evaluate(([x, y]) => Module.popboardCanvasToPage(x, y), point);
      const where = `${JSON.stringify(point)} in ${viewport.width}x${viewport.height}`;
      assert.ok(Math.abs(mapped.x - expected.x) < 0.5 && Math.abs(mapped.y - expected.y) < 0.5,
        `${where}: ${JSON.stringify(mapped)} != ${JSON.stringify(expected)}`);
    }
  }
}));

test('a scene the page does not have opens the game instead: an unknown one, and the desktop showcase', () => onPage(async (page) => {
  for (const scene of ['no_such_scene', 'showcase']) {
    await page.goto(`${url}?scene=${scene}`);
    await waitForFrames(page, 5);
    const state = await page.evaluate(() => Module.popboardState());
    assert.equal(state.scene, 'policy', scene);
    assert.equal(state.showcase, undefined, `${scene}: the page's state has no showcase`);
  }
}));

// Another origin on this machine (a second port is another origin): the page's own requests are
// all to the served origin, so nothing is ever asked of it until the case below asks.
test('a request to another origin is refused and fails the page', async () => {
  let reached = 0;
  const other = createServer((request, response) => {
    reached += 1;
    response.end('x');
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  try {
    const elsewhere = `http://127.0.0.1:${other.address().port}/tracker.gif`;
    const { page, errors } = await openPage(session);
    try {
      await page.goto(url);
      await waitForFrames(page, 5);
      assert.deepEqual(errors, [], 'the game itself asks nothing of another origin');
      await page.evaluate((address) => fetch(address).catch(() => null), elsewhere);
      assert.ok(errors.some((error) => error === `request to another origin: ${elsewhere}`), `the request is reported: ${JSON.stringify(errors)}`);
      assert.equal(reached, 0, 'the request never left the browser');
    } finally {
      await page.close();
    }
  } finally {
    other.close();
  }
});
