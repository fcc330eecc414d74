// The web page's counterpart of scripts/press-frames.sh: a new player on the page accepts the
// policy, waits for the first board, presses one bubble and photographs it as fast as the browser
// allows (the page keeps running between shots, so each shot is labelled with its frame count
// after the press). The shots are cropped around the bubble and put side by side:
//   POPBOARD_WEB_DIR=build/web node scripts/press-frames-web.mjs NAME
// writes docs/screenshots/press-web-NAME.png (needs ImageMagick's montage).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { nextFrames, openPage, readState, startSession, tapButton, tapCanvas, waitForState } from '../tests/web/PageSession.mjs';

const name = process.argv[2];
if (!name) throw new Error('usage: node scripts/press-frames-web.mjs NAME');
const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..');
process.env.POPBOARD_WEB_DIR ??= join(repository, 'build', 'web');
const folder = mkdtempSync(join(tmpdir(), 'press-web-'));
const session = await startSession();
try {
  const { page } = await openPage(session);
  await page.setViewportSize({ width: 450, height: 800 });
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  let state = await waitForState(page, 'the first level',
    (s) => !s.screens.includes('ScreenFakeLoading') && s.screens.includes('ScreenGameDefaultMode') && s.board !== null);
  await nextFrames(page, 60);
  state = await readState(page);
  const bubble = state.board.bubbles.find((b) => b.index === 5);
  const centre = await page.evaluate(([x, y]) => Module.popboardCanvasToPage(x, y), [bubble.x, bubble.y]);
  const clip = { x: centre.x - 70, y: centre.y - 50, width: 140, height: 100 };
  const shots = [];
  const shot = async (label) => {
    const path = join(folder, `${String(shots.length).padStart(2, '0')}.png`);
    await page.screenshot({ path, clip });
    shots.push({ path, label });
  };
  await shot('raised');
  await tapCanvas(page, bubble.x, bubble.y);
  const pressedAt = (await readState(page)).frames;
  // A shot takes a few frames: each is labelled with the frames after the press before and after it.
  for (let i = 0; i < 8; ++i) {
    const from = (await readState(page)).frames - pressedAt;
    await shot('');
    shots[shots.length - 1].label = `+${from}..${(await readState(page)).frames - pressedAt}`;
  }
  await nextFrames(page, 40);
  await shot('settled');
  const out = join(repository, 'docs', 'screenshots', `press-web-${name}.png`);
  // The labels need a font file; without the DejaVu package the frames go unlabelled.
  const font = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
  const args = existsSync(font) ? ['-font', font, '-pointsize', '11'] : [];
  for (const s of shots) args.push(...(existsSync(font) ? ['-label', s.label] : []), s.path);
  execFileSync('montage', [...args, '-filter', 'point', '-resize', '300%', '-tile', '5x2', '-geometry', '+4+4',
    '-background', '#444444', out]);
  console.log(`press-frames-web: ${out} (${shots.map((s) => s.label).join(' ')})`);
  await page.close();
} finally {
  await session.close();
  rmSync(folder, { recursive: true, force: true });
}
