// Runs the browser tests when everything they need is there, and otherwise exits 77, which ctest
// reports as skipped: the web build (scripts/build.sh web), chromium and the npm packages.
// Under CI=true a missing piece fails the run instead (exit 1): CI never passes without having
// played the page.
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { findChromium } from './Browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repository = resolve(here, '..', '..');
const webDir = resolve(process.env.POPBOARD_WEB_DIR ?? join(repository, 'build', 'web'));

function skip(reason) {
  if (process.env.CI === 'true') {
    console.error(`web tests cannot run under CI=true: ${reason}`);
    process.exit(1);
  }
  console.log(`web tests skipped: ${reason}`);
  process.exit(77);
}

if (!existsSync(join(webDir, 'popboard.html'))) skip(`no web build in ${webDir} (scripts/build.sh web)`);
if (!findChromium()) skip('no chromium on PATH (scripts/setup.sh installs it)');
try {
  createRequire(join(repository, 'package.json')).resolve('playwright-core');
} catch {
  skip('playwright-core is not installed (npm ci, or scripts/setup.sh)');
}

const tests = ['StaticServer.test.mjs', 'FinishWebBuild.test.mjs', 'Page.test.mjs', 'Loading.test.mjs', 'Offline.test.mjs', 'GameFlow.test.mjs', 'GamesService.test.mjs', 'ArcadeFlow.test.mjs', 'BattleFlow.test.mjs', 'Progression.test.mjs', 'QuestsAndShop.test.mjs', 'RewardedVideo.test.mjs'].map((name) => join(here, name));
const result = spawnSync(process.execPath, ['--test', ...tests], {
  stdio: 'inherit',
  env: { ...process.env, POPBOARD_WEB_DIR: webDir },
});
process.exit(result.status ?? 1);
