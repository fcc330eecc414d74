// The wallpapers and the avatar on the page: a new player wins the first level and comes to the
// menu, which shows the first wallpaper behind the board and the avatar in its portrait; then
// each of the nine wallpapers (with an avatar) is previewed behind the same board, as the shop
// previews them (Module.popboardPreview: nothing saved), and photographed:
// build/screenshots/web-progression-menu.png and web-wallpaper-<N>.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { nextFrames, pressUntil, reachMenu, readState, shoot, shows, startSession, steadyControl, tapButton, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

test('the menu shows the wallpaper behind the board and the avatar, and every wallpaper draws', () => withPage(session, async (page) => {
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  await waitForState(page, 'the first level', (s) => s.screens.includes('ScreenGameDefaultMode') && s.board !== null);
  await pressUntil(page, (s) => shows(s, 'ScreenWin'));
  await waitForState(page, 'the win screen alone', (s) => s.screens.includes('ScreenWin') && !s.screens.includes('ScreenGameDefaultMode'), null, 10000);
  await tapButton(page, 'ScreenWin', 'nextLevelButton');
  // A new player's first daily quests open before the menu.
  await waitForState(page, 'the first daily quests', (s) => s.screens.includes('PopupDailyQuest') && !s.screens.includes('ScreenWin'));
  await reachMenu(page);
  await steadyControl(page, 'ScreenMenu', 'openFreeModeButton');
  await nextFrames(page, 30);
  await shoot(page, 'web-progression-menu.png');

  for (let n = 1; n <= 9; ++n) {
    assert.ok(await page.evaluate((k) => Module.popboardPreview(k, k), n), `wallpaper ${n} and avatar ${n} show`);
    await nextFrames(page, 60);
    await shoot(page, `web-wallpaper-${n}.png`);
  }
  const state = await readState(page);
  assert.ok(state.screens.includes('ScreenMenu'), 'the previews leave the menu as it was');
  assert.equal(await page.evaluate(() => Module.popboardPreview(10, 13)), true, 'numbers past the ends leave both as they are');
}));
