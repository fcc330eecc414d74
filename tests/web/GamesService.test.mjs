// The games service on the page, with real taps: a new player wins the first level, opens the
// earns "Free Spirit" on a Free board (its banner comes over the board), opens the leaderboard
// from the menu (signed in at start under a made-up name, their row highlighted), the
// achievements from there, and signs out on the account sheet and back in on the sign-in sheet.
// Photographed into build/screenshots/web-games-<state>.png. (State predicates run in the page.)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { nextFrames, pressUntil, pressable, reachMenu, shoot, shows, startSession, steadyBubble, tapButton, tapCanvas, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

test('the player climbs the leaderboard, signs out and in, and sees an achievement arrive', () => withPage(session, async (page) => {
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  await waitForState(page, 'the first level', (s) => s.screens.includes('ScreenGameDefaultMode') && s.board !== null && !s.screens.includes('ScreenFakeLoading'));
  await pressUntil(page, (s) => s.screens.includes('ScreenWin'));
  await waitForState(page, 'the win screen alone', (s) => s.screens.includes('ScreenWin') && !s.screens.includes('ScreenGameDefaultMode'), null, 10000);
  await tapButton(page, 'ScreenWin', 'nextLevelButton');
  await reachMenu(page);

  await tapButton(page, 'ScreenMenu', 'openFreeModeButton');
  await waitForState(page, 'the Free selection', (s) => s.screens.includes('ScreenSelectFree'));
  await tapButton(page, 'ScreenSelectFree', 'selectButton');
  const state = await waitForState(page, 'the Free board', (s) => s.screens.includes('ScreenGameFreeMode') && s.board !== null);
  assert.ok(pressable(state.board).length > 0);
  const bubble = await steadyBubble(page);
  await tapCanvas(page, bubble.x, bubble.y);
  await waitForState(page, 'the achievement banner', (s) => s.screens.includes('ScreenAchievementBanner'), null, 10000);
  await nextFrames(page, 40);
  await shoot(page, 'web-games-banner.png');
  await waitForState(page, 'the banner gone', (s) => !s.screens.includes('ScreenAchievementBanner'), null, 10000);
  await tapButton(page, 'ScreenTop', 'backButton');
  await waitForState(page, 'the menu again', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('ScreenGameFreeMode'));

  await tapButton(page, 'ScreenMenu', 'singInServiceButton');
  await waitForState(page, 'the leaderboard', (s) => s.screens.includes('ScreenLeaderboard'));
  await nextFrames(page, 60);
  await shoot(page, 'web-games-leaderboard.png');

  await tapButton(page, 'ScreenLeaderboard', 'achievementsButton');
  await waitForState(page, 'the achievements', (s) => s.screens.includes('ScreenAchievements'));
  await nextFrames(page, 30);
  await shoot(page, 'web-games-achievements.png');
  await tapButton(page, 'ScreenAchievements', 'closeButton');

  await tapButton(page, 'ScreenLeaderboard', 'accountButton');
  await waitForState(page, 'the account sheet', (s) => s.screens.includes('ScreenSignIn'));
  await tapButton(page, 'ScreenSignIn', 'secondaryButton');
  await waitForState(page, 'the menu, signed out', (s) => !s.screens.includes('ScreenLeaderboard') && !s.screens.includes('ScreenSignIn'));
  await tapButton(page, 'ScreenMenu', 'singInServiceButton');
  await waitForState(page, 'the sign-in sheet', (s) => s.screens.includes('ScreenSignIn'));
  await nextFrames(page, 30);
  await shoot(page, 'web-games-signin.png');
  await tapButton(page, 'ScreenSignIn', 'signInButton');
  await waitForState(page, 'the sheet gone', (s) => !s.screens.includes('ScreenSignIn'));

}));
