// The page's own loading screen: it is in the first paint (plain HTML, before any script), its
// bar fills with the bytes of the program, its WebAssembly and its data as they arrive, and it
// leaves when the game draws its first frame. The download is slowed through the browser's
// network emulation so that the bar has something to show; the shots go to
// build/screenshots/web-loading-bar-<shape>.png. Timings are printed, never asserted (the
// machine is shared): scripts/measure-web.sh measures them properly.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { shoot, startSession, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

// About 2.4 MB at 1 MB/s: a couple of seconds of bar.
const SlowNetwork = { offline: false, latency: 40, downloadThroughput: 1024 * 1024, uploadThroughput: 256 * 1024 };

for (const shape of [{ name: 'phone', width: 390, height: 844 }, { name: 'wide', width: 1920, height: 1080 }]) {
  test(`the progress bar shows from the first paint and fills as the page downloads (${shape.name})`, () => withPage(session, async (page) => {
    await page.setViewportSize({ width: shape.width, height: shape.height });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    // A first visit: the worker an earlier case installed must not answer from its cache.
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    await cdp.send('Network.emulateNetworkConditions', SlowNetwork);
    await page.goto(session.url, { waitUntil: 'commit' });

    // The bar is part of the markup the browser paints first.
    await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, null, { timeout: 30000 });
    const first = await page.evaluate(() => {
      const fill = document.getElementById('loading-fill').getBoundingClientRect();
      const overlay = getComputedStyle(document.getElementById('loading'));
      return { paintMs: performance.getEntriesByName('first-contentful-paint')[0].startTime, fillWidth: fill.width, visible: overlay.opacity === '1' && overlay.display !== 'none' };
    });
    assert.ok(first.visible, 'the loading screen covers the page at the first paint');
    assert.ok(first.fillWidth > 0, 'the bar has a start');
    await page.waitForFunction(() => window.popboardLoading.progress.some(([, f]) => f > 0.3 && f < 0.9), null, { timeout: 60000 });
    await shoot(page, `web-loading-bar-${shape.name}.png`);

    await page.waitForFunction(() => window.popboardLoading.firstFrameMs !== null, null, { timeout: 120000 });
    const { progress, firstFrameMs } = await page.evaluate(() => window.popboardLoading);
    const fractions = progress.map(([, f]) => f);
    for (let i = 1; i < fractions.length; ++i) assert.ok(fractions[i] >= fractions[i - 1], `the bar never goes back (${fractions[i - 1]} -> ${fractions[i]})`);
    const between = fractions.filter((f) => f > 0 && f < 1);
    assert.ok(new Set(between).size >= 5, `the bar moved through the download, not in one jump: ${JSON.stringify(fractions.slice(0, 40))}`);
    assert.equal(fractions.at(-1), 1, 'the bar is full when the last byte is in');
    assert.ok(firstFrameMs >= progress.at(-1)[0], 'the game draws after the download');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '0', null, { timeout: 10000 });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await waitForState(page, 'the game under the loading screen', (s) => s.frames > 5);
    console.log(`loading (${shape.name}, 1 MB/s): first paint ${first.paintMs.toFixed(0)} ms, ${progress.length} bar steps, game's first frame ${firstFrameMs} ms`);
  }));
}
