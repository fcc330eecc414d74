// Measures the web page as a player meets it, and prints one line per figure:
//   - the download: every file the first visit fetches, raw, gzip -9 and brotli -q 11 (what a
//     server that compresses would send), and the total;
//   - from localhost: the time from navigation to the first paint of the loading screen (its
//     progress bar is in that paint) and to the game's first frame, the median of a few loads;
//   - a slow phone: 9 Mbps / 170 ms and 1.6 Mbps / 300 ms, with the CPU 4x slower (Chromium's
//     network and CPU emulation): the first painted bar, the first frame, and how long the bar
//     stood still at most.
// Figures of a shared machine: compare them with a run of the old build on the same machine.
//   node tests/web/MeasurePage.mjs [WEB_DIR]     (default build/web)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { launchBrowser } from './Browser.mjs';
import { startServer } from './StaticServer.mjs';

const webDir = resolve(process.argv[2] ?? join(process.cwd(), 'build', 'web'));
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function files(dir, prefix = '') {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path, `${prefix}${name}/`) : [`${prefix}${name}`];
  });
}

// What the first visit downloads: the page, its program and data, manifest, icons and worker
// (the worker then fetches the same files again once into its cache).
const downloaded = files(webDir).filter((name) => !name.endsWith('privacy.html') && name !== 'popboard-build.json');
let total = { raw: 0, gzip: 0, brotli: 0 };
for (const name of downloaded) {
  const bytes = readFileSync(join(webDir, name));
  const sizes = {
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
  total = { raw: total.raw + sizes.raw, gzip: total.gzip + sizes.gzip, brotli: total.brotli + sizes.brotli };
  console.log(`size ${name}: ${kb(sizes.raw)} raw, ${kb(sizes.gzip)} gzip, ${kb(sizes.brotli)} brotli`);
}
console.log(`size total (${downloaded.length} files): ${kb(total.raw)} raw, ${kb(total.gzip)} gzip, ${kb(total.brotli)} brotli`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function load(browser, url, conditions) {
  const page = await browser.context.newPage();
  try {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    if (conditions) {
      await cdp.send('Network.emulateNetworkConditions', conditions.network);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: conditions.cpu });
    }
    const hasLoader = await page.goto(url, { waitUntil: 'commit' }).then(() => true);
    await page.waitForFunction(() => window.popboardLoading && window.popboardLoading.firstFrameMs !== null, null, { timeout: 180000 });
    const figures = await page.evaluate(() => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const { progress, firstFrameMs } = window.popboardLoading;
      let stillMs = 0;
      for (let i = 1; i < progress.length; ++i) stillMs = Math.max(stillMs, progress[i][0] - progress[i - 1][0]);
      if (progress.length) stillMs = Math.max(stillMs, progress[0][0] - (paint ? paint.startTime : 0));
      return { paintMs: paint ? paint.startTime : NaN, firstFrameMs, steps: progress.length, stillMs };
    });
    return hasLoader && figures;
  } finally {
    await page.close();
  }
}

const { server, url } = await startServer(webDir);
const browser = await launchBrowser(chromium);
try {
  await load(browser, url);  // the browser's own start-up is not the page's
  const local = [];
  for (let i = 0; i < 5; ++i) local.push(await load(browser, url));
  console.log(`localhost: first paint with the bar ${median(local.map((f) => f.paintMs)).toFixed(0)} ms, first frame ${median(local.map((f) => f.firstFrameMs))} ms (median of ${local.length})`);
  const phones = [
    ['9 Mbps, 170 ms, CPU 4x', { network: { offline: false, latency: 170, downloadThroughput: (9e6 / 8), uploadThroughput: (2e6 / 8) }, cpu: 4 }],
    ['1.6 Mbps, 300 ms, CPU 4x', { network: { offline: false, latency: 300, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) }, cpu: 4 }],
  ];
  for (const [name, conditions] of phones) {
    const f = await load(browser, url, conditions);
    console.log(`${name}: first paint with the bar ${f.paintMs.toFixed(0)} ms, first frame ${f.firstFrameMs} ms, ${f.steps} bar steps, bar still at most ${f.stillMs} ms`);
  }
} finally {
  await browser.close();
  server.close();
}
