// What the page tests share: the served web build in a fresh headless Chromium, pages that record
// every error they show, the page's state (Module.popboardState(), see app/web/WebPageState.h),
// and taps at canvas points (canvas units, origin top-left) through the real pointer.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { launchBrowser } from './Browser.mjs';
import { startServer } from './StaticServer.mjs';

export const screenshotDir = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'screenshots');

// Serves POPBOARD_WEB_DIR (or `webDir`) and starts a browser on a new profile (a player who
// never came before). Requests to any other origin than the served one are refused by the
// browser context before they leave it, and a page that makes one fails its test (openPage).
export async function startSession({ webDir = process.env.POPBOARD_WEB_DIR } = {}) {
  assert.ok(webDir, 'POPBOARD_WEB_DIR must name the web build folder (tests/web/run.mjs sets it)');
  const { server, url } = await startServer(webDir);
  let browser;
  try {
    browser = await launchBrowser(chromium);
  } catch (error) {
    server.close();
    throw error;
  }
  const origin = new URL(url).origin;
  await browser.context.route((target) => isElsewhere(target, origin), (route) => route.abort('blockedbyclient'));
  return {
    url,
    origin,
    webDir,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Whether a request goes anywhere but the served origin (data: and blob: addresses stay inside
// the page).
export function isElsewhere(target, origin) {
  const address = new URL(String(target));
  if (address.protocol === 'data:' || address.protocol === 'blob:') return false;
  return address.origin !== origin;
}

// A new tab whose console errors, page errors, failed requests, HTTP errors and requests to
// another origin land in `errors`.
export async function openPage(session) {
  const page = await session.browser.context.newPage();
  const errors = [];
  page.on('request', (request) => {
    if (isElsewhere(request.url(), session.origin)) errors.push(`request to another origin: ${request.url()}`);
  });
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

// Runs `body(page)` on a new tab, then checks that the page showed no errors and closes it.
export async function withPage(session, body) {
  const { page, errors } = await openPage(session);
  try {
    await body(page);
    assert.deepEqual(errors, [], 'the page showed no errors');
  } finally {
    await page.close();
  }
}

export function waitForFrames(page, frames, timeout = 30000) {
  return page.waitForFunction(
    (least) => typeof Module !== 'undefined' && typeof Module.popboardState === 'function' &&
      Module.popboardState().frames > least,
    frames,
    { timeout });
}

export function readState(page) {
  return page.evaluate(() => Module.popboardState());
}

// Lets `count` more frames run.
export async function nextFrames(page, count = 1) {
  const { frames } = await readState(page);
  await waitForFrames(page, frames + count - 1);
}

// A wait's budget counts the page's frames as well as the clock. On a loaded machine the page can
// fall to a few frames a second, and a wait that gave up by the clock alone failed a page that was
// only slow. A wait gives up once `timeoutMs` have passed and the page drew on average at least
// ten frames a second of it, or after five times `timeoutMs` however few frames it drew.
async function startBudget(page, timeoutMs) {
  const startMs = Date.now();
  const startFrames = (await readState(page).catch(() => null))?.frames ?? 0;
  return {
    async spent() {
      const elapsedMs = Date.now() - startMs;
      if (elapsedMs < timeoutMs) return false;
      if (elapsedMs >= 5 * timeoutMs) return true;
      const frames = (await readState(page).catch(() => null))?.frames ?? startFrames;
      return frames - startFrames >= (elapsedMs / 1000) * 10;
    },
  };
}

// Waits until `predicate(state, arg)` holds for the page's state; the predicate runs in the page,
// so it sees only its argument. The timeout (see `startBudget`) names `what` and shows the last
// state's screens.
export async function waitForState(page, what, predicate, arg = null, timeout = 30000) {
  const budget = await startBudget(page, timeout);
  let sliceMs = timeout;
  for (;;) {
    try {
      await page.waitForFunction(
        ({ source, value }) => {
          if (typeof Module === 'undefined' || typeof Module.popboardState !== 'function') return false;
          // eslint-disable-next-line no-new-func
          return new Function('state', 'arg', `return (${source})(state, arg);`)(Module.popboardState(), value);
        },
        { source: predicate.toString(), value: arg },
        { timeout: sliceMs, polling: 'raf' });
      return readState(page);
    } catch (error) {
      if (error.name === 'TimeoutError' && !(await budget.spent())) {
        sliceMs = Math.max(1000, timeout / 4);
        continue;
      }
      const state = await readState(page).catch(() => null);
      throw new Error(`gave up waiting for ${what}; scene ${state?.scene}, screens ${JSON.stringify(state?.screens)}: ${error.message}`);
    }
  }
}

// A finger on the canvas point (x, y): down, held one frame, up, as a player's tap.
export async function tapCanvas(page, x, y) {
  const point = await page.evaluate(([cx, cy]) => Module.popboardCanvasToPage(cx, cy), [x, y]);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await nextFrames(page, 1);
  await page.mouse.up();
}

const sameRect = (a, b) => Math.abs(a.x - b.x) < 0.5 && Math.abs(a.y - b.y) < 0.5 &&
  Math.abs(a.w - b.w) < 0.5 && Math.abs(a.h - b.h) < 0.5;

// The named control of a shown screen once a finger at its centre reaches it, it is interactable
// and it has stopped moving and growing (screens and panels slide and scale in): its canvas rect.
// A control that pulses for as long as it shows never settles. The timeout is a budget as
// `startBudget` gives it. With `closeAds`, an interstitial that comes up over the control (a
// loading screen's last moments can bring one at any time) is closed as a player would.
export async function steadyControl(page, screen, name, timeout = 30000, { closeAds = false } = {}) {
  let previous = null;
  const budget = await startBudget(page, timeout);
  for (;;) {
    let state = await readState(page);
    if (closeAds && state.ads && state.ads.showing !== null) {
      await closeAdIfShown(page);
      previous = null;
      state = await readState(page);
    }
    const control = state.controls.find((c) => c.screen === screen && c.name === name);
    if (control && control.interactable && control.reachable && control.w > 0 && previous && sameRect(control, previous)) return control;
    if (await budget.spent()) {
      const names = state.controls.map((c) => `${c.screen}/${c.name}`);
      throw new Error(`no steady, reachable, interactable control ${screen}/${name}; shown screens ${JSON.stringify(state.screens)}, controls ${JSON.stringify(names)}`);
    }
    previous = control ?? null;
    await nextFrames(page, 2);
  }
}

// Taps the named button of a shown screen at its centre.
export async function tapButton(page, screen, name, timeout = 30000, options = {}) {
  const button = await steadyControl(page, screen, name, timeout, options);
  await tapCanvas(page, button.x + button.w / 2, button.y + button.h / 2);
  return button;
}

// A finger put down on the canvas point `from`, slid to `to` and held there while `hold()` runs,
// then lifted.
export async function dragCanvas(page, from, to, hold) {
  const [start, end] = await page.evaluate(
    ([a, b]) => [Module.popboardCanvasToPage(a[0], a[1]), Module.popboardCanvasToPage(b[0], b[1])], [from, to]);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  try {
    await nextFrames(page, 1);
    await page.mouse.move(end.x, end.y, { steps: 5 });
    await hold();
  } finally {
    await page.mouse.up();
  }
}

export async function shoot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  const path = join(screenshotDir, name);
  await page.screenshot({ path });
  return path;
}

// The window shapes the page is photographed at besides the phone's: a tablet or a landscape
// browser (3:4) and a desktop browser (16:9).
export const otherShapes = [{ name: '3x4', width: 768, height: 1024 }, { name: '16x9', width: 1280, height: 720 }];

// Turns the window into each of the other shapes, checks that the page laid itself out again
// (the canvas fills the window; every control lies whole on the canvas), photographs it as
// web-<shape>-<state>.png and gives the window its own size back.
export async function shootAtOtherShapes(page, state) {
  const own = page.viewportSize();
  try {
    for (const shape of otherShapes) {
      await page.setViewportSize({ width: shape.width, height: shape.height });
      const { frames } = await readState(page);
      const laidOut = await waitForState(page, `the page at ${shape.name}`, (s, ratio) => s.frames > 0 &&
        Math.abs(s.canvasSize[0] / s.canvasSize[1] - ratio) < 0.01, shape.width / shape.height);
      await waitForFrames(page, Math.max(frames, laidOut.frames) + 30);
      const after = await readState(page);
      const [w, h] = after.canvasSize;
      for (const c of after.controls) {
        if (c.x + c.w <= 0 || c.y + c.h <= 0 || c.x >= w || c.y >= h) continue;  // slid away or put out of sight
        assert.ok(c.x >= -0.5 && c.y >= -0.5 && c.x + c.w <= w + 0.5 && c.y + c.h <= h + 0.5,
          `${shape.name} ${state}: ${c.screen}/${c.name} is cut by the canvas's edge (${c.x}, ${c.y} ${c.w}x${c.h} on ${w}x${h})`);
      }
      await shoot(page, `web-${shape.name}-${state}.png`);
    }
  } finally {
    await page.setViewportSize(own);
    await nextFrames(page, 3);
  }
}

export const shows = (state, screen) => state.screens.includes(screen);

// The bubbles a finger can press now: raised, on the face toward the camera and on the canvas.
export const pressable = (board) => board.bubbles.filter((b) => b.canPop && b.face === 'up' && b.onCanvas);

// A bubble whose canvas point is the same over two reads a few frames apart: the board is not
// turning under the finger.
export async function steadyBubble(page) {
  const first = await readState(page);
  if (!first.board) return null;
  const candidates = pressable(first.board);
  if (candidates.length === 0) return null;
  await nextFrames(page, 3);
  const second = await readState(page);
  if (!second.board) return null;
  for (const bubble of candidates) {
    const again = second.board.bubbles.find((b) => b.index === bubble.index);
    if (again && again.canPop && again.face === 'up' && again.onCanvas &&
        Math.abs(again.x - bubble.x) < 0.5 && Math.abs(again.y - bubble.y) < 0.5) return again;
  }
  return null;
}

// Presses bubble after bubble until `done(state)` holds; calls `onPress(state, pressNumber)`
// after each counted press. Returns the number of presses. A board that may be turning is read
// twice before each press (`steady`); a still one is pressed at once.
export async function pressUntil(page, done, { onPress = async () => {}, steady = true, timeoutMs = 120000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let presses = 0;
  for (;;) {
    const state = await readState(page);
    if (done(state)) return presses;
    assert.ok(Date.now() < deadline, `still pressing after ${presses} presses; screens ${JSON.stringify(state.screens)}`);
    const bubble = steady ? await steadyBubble(page) : state.board && pressable(state.board)[0];
    if (!bubble) {
      await nextFrames(page, 2);
      continue;
    }
    await tapCanvas(page, bubble.x, bubble.y);
    const after = await waitForState(page, `bubble ${bubble.index} to pop`,
      (s, arg) => !s.board || s.board.bubbles.some((b) => b.index === arg && !b.canPop), bubble.index, 10000);
    presses += 1;
    await onPress(after, presses);
  }
}

// A paced run of presses, as a player's thumb keeps a combo going: one press every `paceMs` of
// the page's clock. The whole loop runs inside the page, so the time between presses does not
// hang on round trips to the test (on a loaded machine those grew past the combo's hold time),
// nor is the face pressed out before the combo's first step is due. Each press is a mouse down on
// the canvas, one frame, a mouse up, then a wait for that bubble to pop. Stops once
// `done(state)` holds; returns the number of presses.
export async function pressRun(page, done, { paceMs = 250, timeoutMs = 60000 } = {}) {
  const result = await page.evaluate(async ({ source, paceMs, timeoutMs: limitMs }) => {
    // eslint-disable-next-line no-new-func
    const isDone = new Function('state', `return (${source})(state);`);
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const canvas = document.getElementById('canvas');
    const fire = (type, point) => canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, clientX: point.x, clientY: point.y, button: 0,
      buttons: type === 'mouseup' ? 0 : 1,
    }));
    const deadline = performance.now() + limitMs;
    let presses = 0;
    let lastPressMs = -Infinity;
    for (;;) {
      let state = Module.popboardState();
      if (isDone(state)) return { presses, screens: state.screens, ok: true };
      if (performance.now() > deadline) return { presses, screens: state.screens, ok: false };
      const bubble = state.board && state.board.bubbles.find((b) => b.canPop && b.face === 'up' && b.onCanvas);
      if (!bubble || performance.now() < lastPressMs + paceMs) {
        await frame();
        continue;
      }
      lastPressMs = performance.now();
      const point = Module.popboardCanvasToPage(bubble.x, bubble.y);
      fire('mousemove', point);
      fire('mousedown', point);
      await frame();
      fire('mouseup', point);
      for (;;) {
        await frame();
        state = Module.popboardState();
        if (!state.board || state.board.bubbles.some((b) => b.index === bubble.index && !b.canPop)) break;
        if (performance.now() > deadline) return { presses, screens: state.screens, ok: false };
      }
      presses += 1;
    }
  }, { source: done.toString(), paceMs, timeoutMs });
  assert.ok(result.ok, `still pressing after ${result.presses} presses; screens ${JSON.stringify(result.screens)}`);
  return result.presses;
}

// Counts the page's vibrations: navigator.vibrate is wrapped before the page's own scripts run,
// and every pattern it is given lands in window.popboardVibrations (a number or a list of on and
// off times, as the page passed it).
export async function countVibrations(page) {
  await page.addInitScript(() => {
    const calls = [];
    window.popboardVibrations = calls;
    if (typeof navigator.vibrate !== 'function') return;
    const original = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => {
      calls.push(pattern);
      return original(pattern);
    };
  });
}

export function vibrations(page) {
  return page.evaluate(() => window.popboardVibrations.slice());
}

// A loading screen may end with an interstitial over the menu (from the second loading of a first
// launch, and at the start of every later one): the player closes it once its close button
// shows. Does nothing when no ad is on screen.
export async function closeAdIfShown(page) {
  let state = await readState(page);
  if (!state.ads || state.ads.showing === null) return state;
  state = await waitForState(page, 'the ad\'s close button', (s) => s.ads.showing === null || s.ads.close !== null, null, 15000);
  if (state.ads.showing !== null) await tapCanvas(page, state.ads.close.x + state.ads.close.w / 2, state.ads.close.y + state.ads.close.h / 2);
  return waitForState(page, 'the ad gone', (s) => s.ads.showing === null, null, 5000);
}

// After a loading screen the menu may come behind an interstitial and a new player's first daily
// quests (or those of a completed quest): the player closes the ad, then the quests collecting
// nothing, and is on the menu.
export async function reachMenu(page, timeout = 30000) {
  await waitForState(page, 'the menu or the daily quests',
    (s) => (s.screens.includes('ScreenMenu') || s.screens.includes('PopupDailyQuest')) && !s.screens.includes('ScreenWin') &&
      !s.screens.includes('ScreenFakeLoading'), null, timeout);
  await closeAdIfShown(page);
  if (shows(await readState(page), 'PopupDailyQuest')) {
    await tapButton(page, 'PopupDailyQuest', 'closeButton', 30000, { closeAds: true });
    await nextFrames(page, 10);  // closing the quests asks for an interstitial
    await closeAdIfShown(page);
  }
  return waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('PopupDailyQuest'), null, timeout);
}
