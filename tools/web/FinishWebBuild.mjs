// Finishes the web build after the compiler has written popboard.html/.js/.wasm/.data:
// copies the page's other files (manifest and icons from app/web, the privacy policy from
// content/, which the desktop opens from there), writes the
// build's version and the loader's download sizes into the page, and writes the service worker
// (popboard-sw.js) with the list of files it caches and their SHA-256, and popboard-build.json,
// which tells pages of an older build that a new one is there.
//
// The version is a hash of every file the worker caches, except that the page is hashed without
// the build record that this script writes into it (the record holds the version). So any change
// to any file gives a new version, and running the script twice gives the same files.
//
//   node tools/web/FinishWebBuild.mjs WEB_DIR   (the sources: app/web and content/ of this checkout)
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const Page = 'popboard.html';
const Worker = 'popboard-sw.js';
const LatestBuild = 'popboard-build.json';
// What the loader downloads with a progress bar, in the page's own names.
const Downloads = ['popboard.js', 'popboard.wasm', 'popboard.data'];
// Files copied as they are: [name in the build, folder key].
const Copied = [['manifest.webmanifest', 'sourceDir'], ['privacy.html', 'contentDir']];
const RecordPattern = /(<script id="popboard-build" type="application\/json">)[^<]*(<\/script>)/;
const BuildPlaceholder = '/* POPBOARD_BUILD */ null';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

const repository = resolve(here, '..', '..');

export function finishWebBuild(webDir, { sourceDir = join(repository, 'app', 'web'), contentDir = join(repository, 'content') } = {}) {
  const folders = { sourceDir, contentDir };
  const pagePath = join(webDir, Page);
  let page = readFileSync(pagePath, 'utf8');
  if (!RecordPattern.test(page)) throw new Error(`${pagePath} has no build record (<script id="popboard-build">): was it built from app/web/shell.html?`);

  for (const [name, folder] of Copied) copyFileSync(join(folders[folder], name), join(webDir, name));
  mkdirSync(join(webDir, 'icons'), { recursive: true });
  const icons = readdirSync(join(sourceDir, 'icons')).filter((name) => name.endsWith('.png')).sort();
  for (const name of icons) copyFileSync(join(sourceDir, 'icons', name), join(webDir, 'icons', name));

  const others = [...Downloads, ...Copied.map(([name]) => name), ...icons.map((name) => `icons/${name}`)];
  const contents = new Map(others.map((path) => [path, readFileSync(join(webDir, path))]));
  const version = createHash('sha256');
  version.update(sha256(page.replace(RecordPattern, '$1$2')));
  for (const [path, bytes] of contents) version.update(`${path}\0${sha256(bytes)}\0`);
  const buildVersion = version.digest('hex').slice(0, 16);

  const sizes = Object.fromEntries(Downloads.map((path) => [path, contents.get(path).length]));
  const record = JSON.stringify({ version: buildVersion, sizes });
  page = page.replace(RecordPattern, (_, open, close) => `${open}${record}${close}`);
  writeFileSync(pagePath, page);
  contents.set(Page, Buffer.from(page));

  const files = [Page, ...others].map((path) => ({ path, sha256: sha256(contents.get(path)), size: contents.get(path).length }));
  const template = readFileSync(join(sourceDir, 'service-worker.js'), 'utf8');
  if (!template.includes(BuildPlaceholder)) throw new Error(`${join(sourceDir, 'service-worker.js')} lacks ${BuildPlaceholder}`);
  const worker = template.replace(BuildPlaceholder, JSON.stringify({ version: buildVersion, page: Page, files }, null, 1));
  writeFileSync(join(webDir, Worker), worker);
  // Which build the server has now, for pages of an older one (never cached).
  writeFileSync(join(webDir, LatestBuild), `${JSON.stringify({ version: buildVersion })}\n`);

  return { version: buildVersion, files };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [webDir] = process.argv.slice(2);
  if (!webDir) {
    console.error('usage: node tools/web/FinishWebBuild.mjs WEB_DIR');
    process.exit(2);
  }
  try {
    const { version, files } = finishWebBuild(resolve(webDir));
    console.log(`web build ${version}: ${files.length} files for the service worker`);
  } catch (error) {
    console.error(`FinishWebBuild: ${error.message}`);
    process.exit(1);
  }
}
