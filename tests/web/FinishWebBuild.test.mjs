// The build's last step (tools/web/FinishWebBuild.mjs) on a small stand-in build: the page gets
// the version and the download sizes, the worker the list of files with their SHA-256, a second
// run changes nothing, and any changed file gives a new version.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { finishWebBuild } from '../../tools/web/FinishWebBuild.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A build folder as the compiler leaves it (the shell with its build record still null), and
// copies of the page's sources that a case may change.
function standIn() {
  const root = mkdtempSync(join(tmpdir(), 'popboard-finish-'));
  const web = join(root, 'web');
  mkdirSync(web);
  const shell = readFileSync(join(repository, 'app', 'web', 'shell.html'), 'utf8').replace('{{{ SCRIPT }}}', '<script async src="popboard.js"></script>');
  writeFileSync(join(web, 'popboard.html'), shell);
  writeFileSync(join(web, 'popboard.js'), 'var Module;');
  writeFileSync(join(web, 'popboard.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  writeFileSync(join(web, 'popboard.data'), 'content');
  const sourceDir = join(root, 'app-web');
  cpSync(join(repository, 'app', 'web'), sourceDir, { recursive: true });
  const contentDir = join(root, 'content');
  mkdirSync(contentDir);
  cpSync(join(repository, 'content', 'privacy.html'), join(contentDir, 'privacy.html'));
  return { root, web, sourceDir, contentDir, close: () => rmSync(root, { recursive: true, force: true }) };
}

const record = (web) => JSON.parse(readFileSync(join(web, 'popboard.html'), 'utf8').match(/<script id="popboard-build" type="application\/json">([^<]*)<\/script>/)[1]);
const workerBuild = (web) => JSON.parse(readFileSync(join(web, 'popboard-sw.js'), 'utf8').match(/const Build = (\{[\s\S]*?\n\});/)[1]);

test('the page and the worker describe the same build, file by file', () => {
  const build = standIn();
  try {
    const { version } = finishWebBuild(build.web, build);
    assert.match(version, /^[0-9a-f]{16}$/);
    assert.deepEqual(record(build.web), { version, sizes: { 'popboard.js': 11, 'popboard.wasm': 8, 'popboard.data': 7 } });
    const worker = workerBuild(build.web);
    assert.equal(worker.version, version);
    assert.equal(worker.page, 'popboard.html');
    const paths = worker.files.map((file) => file.path);
    for (const path of ['popboard.html', 'popboard.js', 'popboard.wasm', 'popboard.data', 'manifest.webmanifest', 'privacy.html', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'])
      assert.ok(paths.includes(path), `the worker caches ${path}`);
    for (const file of worker.files) {
      const bytes = readFileSync(join(build.web, file.path));
      assert.equal(file.sha256, sha256(bytes), file.path);
      assert.equal(file.size, bytes.length, file.path);
    }
    const manifest = JSON.parse(readFileSync(join(build.web, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) assert.ok(paths.includes(icon.src), `the manifest's icon ${icon.src} is cached`);
  } finally {
    build.close();
  }
});

test('a second run changes nothing; any changed file makes a new version', () => {
  const build = standIn();
  try {
    const first = finishWebBuild(build.web, build).version;
    const page = readFileSync(join(build.web, 'popboard.html'));
    assert.equal(finishWebBuild(build.web, build).version, first);
    assert.deepEqual(readFileSync(join(build.web, 'popboard.html')), page);
    const changes = [
      ['the program', () => writeFileSync(join(build.web, 'popboard.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 1]))],
      ['the data', () => writeFileSync(join(build.web, 'popboard.data'), 'content!')],
      ['the policy', () => writeFileSync(join(build.contentDir, 'privacy.html'), '<p>changed</p>')],
      ['an icon', () => writeFileSync(join(build.sourceDir, 'icons', 'icon-192.png'), 'png')],
      ['the page', () => writeFileSync(join(build.web, 'popboard.html'), readFileSync(join(build.web, 'popboard.html'), 'utf8').replace('<title>PopBoard', '<title>PopBoard!'))],
    ];
    const seen = new Set([first]);
    for (const [what, change] of changes) {
      change();
      const { version } = finishWebBuild(build.web, build);
      assert.ok(!seen.has(version), `changing ${what} gives a new version`);
      seen.add(version);
      assert.equal(workerBuild(build.web).version, version, what);
    }
  } finally {
    build.close();
  }
});

test('a page that was not built from the shell is refused', () => {
  const build = standIn();
  try {
    writeFileSync(join(build.web, 'popboard.html'), '<html></html>');
    assert.throws(() => finishWebBuild(build.web, build), /no build record/);
  } finally {
    build.close();
  }
});
