// Measures the web page's start-up as a phone player meets it, in one command:
//   node scripts/measure-web-load.mjs [WEB_DIR] [--runs N] [--top N] [--profile]
// (WEB_DIR defaults to build/web; build it with scripts/build.sh web.)
//
// Each run is a new player on a fresh browser profile, served from loopback by the tests' own
// server: a phone's window (390x844 CSS pixels at 3x, touch) with the CPU 4x slower (Chromium's
// Emulation.setCPUThrottlingRate), no network slowdown, so what is measured is the page's own
// work. Per run:
//   - long tasks: every main-thread task over 50 ms from navigation to the first level on
//     screen ('longtask' entries, observed from before the page's scripts run): their total,
//     their count and the blocking time (the part of each beyond 50 ms);
//   - paint: the first paint, which holds the loading screen's progress bar;
//   - first frame: the game's first frame (window.popboardLoading.firstFrameMs);
//   - audio open: when the page opened its sound output (its own User Timing mark);
//   - interactive: the first screen's control (a new player's policy window, its OK) is steady,
//     reachable and interactable, and a finger's tap on it is answered (the screen moves on):
//     the time the control was ready plus the time from the tap to the answer, so the test's
//     own round trips do not count;
//   - playable: the first level's board is on screen past the game's loading screen;
//   - music heard: the first frame whose state lists music playing (the page renders a loop in
//     steps between frames, so it starts some frames after the game asks for it; "-" when it
//     had not started by the end of the run);
//   - underruns: the sound output's underruns since it opened (Module.popboardState().sound), and
//     those of PlaySec of play after the board showed, with the frame rate then and the queue's
//     length (an underrun after a frame over 50 ms, a hitch, does not lengthen the queue).
// On a machine without a GPU the browser composites the 3x canvas in software on the main thread,
// which makes every frame a long task of its own (about 150 ms at 4x here, 30 ms at 1x pixels)
// however little the game does in it: the tasks in which the page's scripts ran for 50 ms or
// more (from the long animation frames' script entries) are therefore counted apart.
// The largest tasks (--top of them, default 6) are listed with what ran in them: the page's User Timing measures
// ("popboard:" names) and the scripts of the long animation frame they fall in. --profile adds
// one more run under the CPU profiler (which slows it, so it is not counted) and names the
// functions that took each large task: build the page with function names for that
// (emcc --profiling-funcs at link time), or the profile shows wasm-function[N].
//
// Then one run without CPU slowdown (the baseline of the same machine, for comparing runs on a
// shared, noisy machine) and the medians of the slowed runs.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { ChromiumArgs, findChromium } from '../tests/web/Browser.mjs';
import { startServer } from '../tests/web/StaticServer.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  if (at < 0) return null;
  const value = args[at + 1];
  args.splice(at, 2);
  return value;
};
const runs = Number(option('--runs') ?? 3);
const shown = Number(option('--top') ?? 6);
const profile = args.includes('--profile');
if (profile) args.splice(args.indexOf('--profile'), 1);
const webDir = resolve(args[0] ?? join(repository, 'build', 'web'));
if (!existsSync(join(webDir, 'popboard.html'))) {
  console.error(`measure-web-load: no web build in ${webDir} (scripts/build.sh web)`);
  process.exit(1);
}
if (!Number.isInteger(runs) || runs < 1) throw new Error('--runs needs a whole number of at least 1');

const PhoneContext = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LongTaskMs = 50;
const PlaySec = 5;
const TimeoutMs = 180000;

// Runs in the page before its own scripts: records long tasks, long animation frames and, by
// polling the game's state, when the first control is ready, when a tap on it was answered and
// when the first board shows.
function installRecorder() {
  const record = window.popboardStartup = {
    longTasks: [], frames: [], readyMs: null, tapPoint: null, tapMs: null, tapScreens: null, answeredMs: null, playableMs: null,
    musicMs: null, stopWatching: false,
  };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) record.longTasks.push({ startMs: e.startTime, durationMs: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        record.frames.push({
          startMs: e.startTime, durationMs: e.duration,
          scripts: (e.scripts || []).map((s) => ({ invoker: s.invoker, name: s.sourceFunctionName, startMs: s.startTime, durationMs: s.duration })),
        });
      }
    }).observe({ type: 'long-animation-frame', buffered: true });
  } catch {
    // a browser without long animation frames: the tasks are listed without their scripts
  }
  document.addEventListener('touchstart', (event) => {
    if (record.tapMs !== null || record.readyMs === null) return;
    record.tapMs = event.timeStamp;
  }, true);
  const read = () => {
    try {
      return typeof Module !== 'undefined' && typeof Module.popboardState === 'function' ? Module.popboardState() : null;
    } catch {
      return null;  // the program is not running yet
    }
  };
  const sameRect = (a, b) => a && b && Math.abs(a.x - b.x) < 0.5 && Math.abs(a.y - b.y) < 0.5 && Math.abs(a.w - b.w) < 0.5 && Math.abs(a.h - b.h) < 0.5;
  let previous = null;
  // Until the control is ready: a read every 50 ms (each read costs the page a little). After
  // the tap: a read every animation frame, so the answer is timed to its frame.
  const poll = setInterval(() => {
    const state = read();
    if (!state || record.readyMs !== null) return;
    const control = state.controls.find((c) => c.screen === 'PolicyView' && c.name === 'okButton');
    const ready = control && control.interactable && control.reachable && control.w > 0;
    if (ready && sameRect(control, previous)) {
      record.readyMs = performance.now();
      record.tapScreens = JSON.stringify([state.scene, state.screens]);
      record.tapPoint = Module.popboardCanvasToPage(control.x + control.w / 2, control.y + control.h / 2);
      clearInterval(poll);
      const watch = () => {
        const now = read();
        if (now && record.tapMs !== null && record.answeredMs === null && JSON.stringify([now.scene, now.screens]) !== record.tapScreens)
          record.answeredMs = performance.now();
        if (now && record.answeredMs !== null && record.playableMs === null && now.board && now.screens.includes('ScreenGameDefaultMode') &&
            !now.screens.includes('ScreenFakeLoading'))
          record.playableMs = performance.now();
        if (now && now.sound && now.sound.music.length > 0 && record.musicMs === null) record.musicMs = performance.now();
        if (record.playableMs !== null && (record.musicMs !== null || record.stopWatching)) return;
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    }
    previous = ready ? control : null;
  }, 50);
}

const sum = (values) => values.reduce((a, b) => a + b, 0);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => (value === null || value === undefined || !Number.isFinite(value) ? '-' : `${Math.round(value)} ms`);

// What the slowest tasks ran: the page's measures and the long animation frame's scripts that
// overlap each.
function describeTasks(record, measures, count) {
  const overlaps = (a, b) => a.startMs < b.startMs + b.durationMs && b.startMs < a.startMs + a.durationMs;
  return [...record.windowTasks].sort((a, b) => b.durationMs - a.durationMs).slice(0, count).map((task) => {
    const inside = measures.filter((m) => overlaps(m, task) && m.durationMs >= 5)
      .map((m) => `${m.name} ${Math.round(m.durationMs)}`);
    const scripts = record.frames.filter((f) => overlaps(f, task)).flatMap((f) => f.scripts)
      .filter((s) => s.durationMs >= 20).map((s) => `${s.invoker}${s.name ? ` ${s.name}` : ''} ${Math.round(s.durationMs)}`);
    return { ...task, what: [...new Set([...inside, ...scripts])].join('; ') || '?' };
  });
}

// Functions of a CPU profile that took a time window: the most specific one that holds at least
// 40 % of the window's samples, and the top functions by their own time.
function profileWindow(cpu, offsetUs, task) {
  const nodes = new Map(cpu.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of cpu.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const from = offsetUs + task.startMs * 1000;
  const to = from + task.durationMs * 1000;
  const inclusive = new Map();
  const self = new Map();
  const depthOf = new Map();
  let t = cpu.startTime;
  let samples = 0;
  for (let i = 0; i < cpu.samples.length; ++i) {
    t += cpu.timeDeltas[i];
    if (t < from || t > to) continue;
    samples += 1;
    const leaf = nodes.get(cpu.samples[i]);
    const selfName = leaf.callFrame.functionName || '(anonymous)';
    self.set(selfName, (self.get(selfName) ?? 0) + 1);
    const seen = new Set();
    let depth = 0;
    for (let id = cpu.samples[i]; id !== undefined; id = parent.get(id)) depth += 1;
    for (let id = cpu.samples[i]; id !== undefined; id = parent.get(id), depth -= 1) {
      const name = nodes.get(id).callFrame.functionName || '(anonymous)';
      if (seen.has(name)) continue;
      seen.add(name);
      inclusive.set(name, (inclusive.get(name) ?? 0) + 1);
      depthOf.set(name, Math.max(depthOf.get(name) ?? 0, depth));
    }
  }
  if (!samples) return 'no samples';
  const generic = (name) => name.startsWith('(') || name.startsWith('js-to-wasm') || name.startsWith('wasm-to-js');
  const main = [...inclusive].filter(([name, n]) => n >= 0.4 * samples && !generic(name))
    .sort((a, b) => depthOf.get(b[0]) - depthOf.get(a[0]))[0];
  const share = (n) => `${Math.round((100 * n) / samples)}%`;
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([name, n]) => `${name} ${share(n)}`);
  // The parts: functions that took between a tenth and nine tenths of the window.
  const parts = [...inclusive].filter(([name, n]) => !generic(name) && n >= 0.1 * samples && n <= 0.9 * samples)
    .sort((a, b) => b[1] - a[1]).slice(0, profileParts).map(([name, n]) => `${shortName(name)} ${share(n)}`);
  return `${main ? `mostly in ${main[0]} (${share(main[1])}); ` : ''}own time: ${top.join(', ')}` +
    (parts.length ? `\n             parts: ${parts.join(', ')}` : '');
}

const profileParts = 12;
// A C++ name without its argument list, which the profile repeats at length.
const shortName = (name) => {
  const plain = name.replace(/\(anonymous namespace\)/g, '{anon}');
  const open = plain.indexOf('(');
  return (open > 0 ? plain.slice(0, open) : plain).replace(/\{anon\}/g, '(anonymous namespace)');
};

function demangle(text) {
  try {
    return execFileSync('c++filt', { input: text, encoding: 'utf8' });
  } catch {
    return text;
  }
}

async function run(browser, url, { cpuRate, withProfile = false }) {
  const context = await browser.newContext(PhoneContext);
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.addInitScript(installRecorder);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    await cdp.send('Performance.enable');
    if (withProfile) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
      await cdp.send('Profiler.start');
    }
    await page.goto(url, { waitUntil: 'commit' });
    const navigationStartSec = (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'NavigationStart').value;
    await page.waitForFunction(() => window.popboardStartup.readyMs !== null, null, { timeout: TimeoutMs, polling: 200 });
    const point = await page.evaluate(() => window.popboardStartup.tapPoint);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => window.popboardStartup.playableMs !== null, null, { timeout: TimeoutMs, polling: 200 });
    const cpu = withProfile ? (await cdp.send('Profiler.stop')).profile : null;
    const playStart = await page.evaluate(() => ({ frames: Module.popboardState().frames, ms: performance.now(), underruns: Module.popboardState().sound?.underruns }));
    await page.waitForTimeout(PlaySec * 1000);
    const figures = await page.evaluate(() => {
      const record = window.popboardStartup;
      record.stopWatching = true;
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
      const state = Module.popboardState();
      const measures = performance.getEntriesByType('measure').filter((m) => m.name.startsWith('popboard:'))
        .map((m) => ({ name: m.name, startMs: m.startTime, durationMs: m.duration }));
      return {
        record: { ...record, windowTasks: record.longTasks.filter((t) => t.startMs < record.playableMs) },
        measures,
        paintMs: paint ? paint.startTime : null,
        firstFrameMs: window.popboardLoading.firstFrameMs,
        audioOpenMs: mark('popboard:audio-open'),
        sound: state.sound ?? null,
        frames: state.frames,
        nowMs: performance.now(),
        audioRunning: (() => {
          if (typeof AL === 'undefined' || !AL.contexts) return null;
          return Object.values(AL.contexts).some((c) => c && c.audioCtx && c.audioCtx.state === 'running');
        })(),
      };
    });
    const { record } = figures;
    const tasks = record.windowTasks;
    // A task's script time: the scripts of long animation frames that started in it.
    const scriptMs = (task) => sum(record.frames.flatMap((f) => f.scripts)
      .filter((x) => x.startMs >= task.startMs && x.startMs < task.startMs + task.durationMs).map((x) => x.durationMs));
    const scripted = tasks.filter((t) => scriptMs(t) >= LongTaskMs);
    const result = {
      cpuRate,
      errors,
      longTaskMs: sum(tasks.map((t) => t.durationMs)),
      longTasks: tasks.length,
      blockingMs: sum(tasks.map((t) => t.durationMs - LongTaskMs)),
      scriptedTaskMs: sum(scripted.map((t) => t.durationMs)),
      scriptedTasks: scripted.length,
      paintMs: figures.paintMs,
      firstFrameMs: figures.firstFrameMs,
      audioOpenMs: figures.audioOpenMs,
      interactiveMs: record.readyMs + (record.answeredMs - record.tapMs),
      answerMs: record.answeredMs - record.tapMs,
      playableMs: record.playableMs,
      musicMs: record.musicMs,
      underruns: figures.sound ? figures.sound.underruns : null,
      playUnderruns: figures.sound && playStart.underruns !== undefined ? figures.sound.underruns - playStart.underruns : null,
      queueBuffers: figures.sound ? figures.sound.queueBuffers : null,
      playFps: ((figures.frames - playStart.frames) * 1000) / (figures.nowMs - playStart.ms),
      audioRunning: figures.audioRunning,
      largest: describeTasks(record, figures.measures, shown),
    };
    if (cpu) {
      const offsetUs = navigationStartSec * 1e6;
      for (const task of result.largest) task.profile = demangle(profileWindow(cpu, offsetUs, task)).trim();
    }
    return result;
  } finally {
    await context.close();
  }
}

function printRun(label, r) {
  console.log(`${label}: long tasks ${ms(r.longTaskMs)} in ${r.longTasks} (blocking ${ms(r.blockingMs)}; ` +
    `${ms(r.scriptedTaskMs)} in the ${r.scriptedTasks} where the page's scripts ran 50 ms or more), paint ${ms(r.paintMs)}, ` +
    `first frame ${ms(r.firstFrameMs)}, audio open ${ms(r.audioOpenMs)}, interactive ${ms(r.interactiveMs)} (tap answered in ${ms(r.answerMs)}), ` +
    `playable ${ms(r.playableMs)}, music heard ${ms(r.musicMs)}, underruns ${r.underruns ?? '-'} (${r.playUnderruns ?? '-'} in ${PlaySec} s of play at ${r.playFps.toFixed(0)} fps, ` +
    `queue ${r.queueBuffers ?? '-'} buffers; audio ${r.audioRunning ? 'running' : 'not running'})` +
    (r.errors.length ? `, page errors: ${r.errors.join(' | ')}` : ''));
}

function printLargest(r) {
  for (const task of r.largest) {
    console.log(`  ${ms(task.durationMs).padStart(8)} at ${ms(task.startMs).padStart(8)}: ${task.what}`);
    if (task.profile) console.log(`             ${task.profile}`);
  }
}

const { server, url } = await startServer(webDir);
const executablePath = findChromium();
if (!executablePath) throw new Error('no chromium on PATH: install it (scripts/setup.sh) or set POPBOARD_CHROMIUM');
const browser = await chromium.launch({ executablePath, headless: true, args: ChromiumArgs });
try {
  console.log(`measure-web-load: ${webDir}, phone 390x844 at 3x with touch, ${runs} runs at CPU 4x and one at 1x`);
  const slowed = [];
  for (let i = 0; i < runs; ++i) {
    const r = await run(browser, url, { cpuRate: 4 });
    printRun(`run ${i + 1} (CPU 4x)`, r);
    printLargest(r);
    slowed.push(r);
  }
  const baseline = await run(browser, url, { cpuRate: 1 });
  printRun('baseline (CPU 1x)', baseline);
  printLargest(baseline);
  const m = (key) => median(slowed.map((r) => r[key]));
  console.log(`median of ${runs} at CPU 4x: long tasks ${ms(m('longTaskMs'))} in ${m('longTasks')} (blocking ${ms(m('blockingMs'))}; ` +
    `${ms(m('scriptedTaskMs'))} in ${m('scriptedTasks')} with 50 ms of scripts), ` +
    `paint ${ms(m('paintMs'))}, first frame ${ms(m('firstFrameMs'))}, audio open ${ms(m('audioOpenMs'))}, interactive ${ms(m('interactiveMs'))}, ` +
    `playable ${ms(m('playableMs'))}, music heard ${ms(median(slowed.map((r) => r.musicMs ?? Infinity)))}, underruns ${m('underruns') ?? '-'} (${m('playUnderruns') ?? '-'} in ${PlaySec} s of play at ${m('playFps').toFixed(0)} fps)`);
  if (profile) {
    const r = await run(browser, url, { cpuRate: 4, withProfile: true });
    printRun('profiled (CPU 4x, slowed further by the profiler, not counted)', r);
    printLargest(r);
  }
} finally {
  await browser.close();
  server.close();
}
