// The page as an installable app: Chromium finds its manifest and icons and a service worker that
// controls it (no installability errors), the worker keeps the whole build in one cache named
// after the build, a second load with the network gone plays the first level to its win, and a
// new build on the server replaces the cache whole on the next visits.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { finishWebBuild } from '../../tools/web/FinishWebBuild.mjs';
import { pressUntil, shoot, startSession, tapButton, waitForState, withPage } from './PageSession.mjs';

// The build is served from a copy, so that a case can put a new build in its place.
let copy;
let session;

before(async () => {
  copy = mkdtempSync(join(tmpdir(), 'popboard-offline-'));
  cpSync(process.env.POPBOARD_WEB_DIR, copy, { recursive: true });
  session = await startSession({ webDir: copy });
});

after(async () => {
  await session?.close();
  if (copy) rmSync(copy, { recursive: true, force: true });
});

async function until(what, check, describe, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > deadline) assert.fail(`gave up waiting for ${what}: ${await describe()}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Loads the page and waits until its worker controls it with the build's cache filled.
async function loadControlled(page, url = session.url) {
  await page.goto(url);
  await page.waitForFunction(() => window.popboardLoading && window.popboardLoading.firstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  return page.evaluate(async () => ({ version: window.popboardLoading.version, caches: await caches.keys() }));
}

test('Chromium can install the page: manifest, icons and a worker that controls it', () => withPage(session, async (page) => {
  const { version, caches } = await loadControlled(page);
  assert.match(version, /^[0-9a-f]{16}$/);
  assert.deepEqual(caches, [`popboard-${version}`], 'one cache, named after the build');
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'nothing keeps Chromium from offering to install the page');
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'PopBoard');
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.theme_color && manifest.background_color, 'the manifest has the page colours');
  for (const size of ['192x192', '512x512']) assert.ok(manifest.icons.some((icon) => icon.sizes === size), `an icon of ${size}`);
  // Every icon the manifest names is a real picture of its size.
  for (const icon of manifest.icons) {
    const [width, height] = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return [bitmap.width, bitmap.height];
    }, icon.src);
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
}));

test('a second load without the network plays the first level to its win', () => withPage(session, async (page) => {
  await loadControlled(page);
  await session.browser.context.setOffline(true);
  try {
    await page.reload();
    let state = await waitForState(page, 'the policy window offline', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'), null, 60000);
    assert.equal(state.storage, 'ready');
    await tapButton(page, 'PolicyView', 'okButton');
    state = await waitForState(page, 'the first level offline',
      (s) => !s.screens.includes('ScreenFakeLoading') && s.screens.includes('ScreenGameDefaultMode') && s.board !== null, null, 60000);
    assert.equal(state.game.level, 0);
    const presses = await pressUntil(page, (s) => s.screens.includes('ScreenWin'));
    assert.equal(presses, state.board.count, 'every bubble of level 1 took one tap, offline');
    state = await waitForState(page, 'the win screen offline', (s) => s.screens.includes('ScreenWin'));
    assert.equal(state.game.level, 1);
    await shoot(page, 'web-offline-win.png');
  } finally {
    await session.browser.context.setOffline(false);
  }
}));

// A player of their own (a new profile and a build of its own on the server), who comes back
// after the server got a new build.
test('a new build on the server replaces the cached one whole', async () => {
  const served = mkdtempSync(join(tmpdir(), 'popboard-update-'));
  cpSync(process.env.POPBOARD_WEB_DIR, served, { recursive: true });
  const contentDir = mkdtempSync(join(tmpdir(), 'popboard-content-'));
  const player = await startSession({ webDir: served });
  try {
    await withPage(player, async (page) => {
      const old = await loadControlled(page, player.url);
      // The next build: one changed file (the policy page), so every file gets the new version.
      writeFileSync(join(contentDir, 'privacy.html'), '<!doctype html><title>PopBoard: privacy policy</title><p>The next build.</p>');
      const next = finishWebBuild(served, { contentDir }).version;
      assert.notEqual(next, old.version);

      // This visit still runs the old build (its worker answers); the browser finds the new worker,
      // which installs and, once this page holds its whole build, takes over.
      await page.reload();
      await page.waitForFunction(() => window.popboardLoading.firstFrameMs !== null, null, { timeout: 60000 });
      await until(`the cache of build ${next} alone`, async () => (await page.evaluate(() => caches.keys())).join() === `popboard-${next}`,
        () => page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          const worker = (w) => w && `${w.scriptURL} ${w.state}`;
          return JSON.stringify({ caches: await caches.keys(), active: worker(registration?.active), waiting: worker(registration?.waiting),
            installing: worker(registration?.installing), page: window.popboardLoading.version, online: navigator.onLine });
        }));

      // The visit after runs the new build only: page, program, data and policy.
      await page.reload();
      await page.waitForFunction(() => window.popboardLoading.firstFrameMs !== null, null, { timeout: 60000 });
      const seen = await page.evaluate(async () => ({
        version: window.popboardLoading.version,
        policy: await (await fetch('privacy.html')).text(),
        builds: await Promise.all(['popboard.js', 'popboard.wasm', 'popboard.data'].map(async (name) => (await fetch(name)).headers.get('X-PopBoard-Build'))),
      }));
      assert.equal(seen.version, next);
      assert.match(seen.policy, /The next build/);
      assert.deepEqual(seen.builds, [next, next, next]);
      await waitForState(page, 'the new build running', (s) => s.frames > 5);
    });
  } finally {
    await player.close();
    rmSync(contentDir, { recursive: true, force: true });
    rmSync(served, { recursive: true, force: true });
  }
});
