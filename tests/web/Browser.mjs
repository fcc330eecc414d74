// Finds the browser and starts it for page tests: Debian's chromium (or POPBOARD_CHROMIUM), headless,
// with a fresh profile and none of its background network traffic.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

const Candidates = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];

export function findChromium() {
  const configured = process.env.POPBOARD_CHROMIUM;
  if (configured) return configured;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of Candidates) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export const ChromiumArgs = [
  '--headless',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  // WebGL2 through the CPU rasteriser: the test machines have no GPU.
  '--enable-unsafe-swiftshader',
];

// Launches a browser context on a new, empty profile; close() also removes the profile.
export async function launchBrowser(chromium) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH: install it (scripts/setup.sh) or set POPBOARD_CHROMIUM');
  const profile = mkdtempSync(join(tmpdir(), 'popboard-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: ChromiumArgs,
    viewport: { width: 405, height: 720 },
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
