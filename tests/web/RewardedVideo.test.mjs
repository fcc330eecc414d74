// A rewarded video watched to its end on the win screen: the first level won with taps, Multiply,
// the house network's 10 s clip over the game (which stands still under it), the close button
// after the end, and the reward paid doubled (or more, by the bar's zone) once. Photographs the
// clip mid-play and the banner on the menu that follows into build/screenshots/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAdIfShown, pressUntil, reachMenu, readState, shoot, shows, startSession, steadyControl, tapButton, tapCanvas, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

test('a rewarded video watched to its end doubles the win reward, once', () => withPage(session, async (page) => {
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  await waitForState(page, 'the first level', (s) => s.board !== null && s.screens.includes('ScreenGameDefaultMode'));
  await pressUntil(page, (s) => shows(s, 'ScreenWin'));
  let state = await waitForState(page, 'the win screen', (s) => s.screens.includes('ScreenWin') && s.ads !== undefined, null, 10000);
  const before = state.game.money;
  await steadyControl(page, 'ScreenWin', 'doubleRewardMoneyButton');
  await tapButton(page, 'ScreenWin', 'doubleRewardMoneyButton');

  state = await waitForState(page, 'the rewarded video', (s) => s.ads.showing !== null && s.ads.showing.format === 'rewarded');
  state = await waitForState(page, 'the clip half-way', (s) => s.ads.showing.elapsedSec >= 5, null, 15000);
  await shoot(page, 'web-ads-rewarded.png');
  assert.equal(state.game.money, before, 'nothing is paid while the video plays');
  state = await waitForState(page, 'the end of the clip', (s) => s.ads.showing.rewardEarned, null, 15000);
  const { x, y, w, h } = state.ads.close;
  await tapCanvas(page, x + w / 2, y + h / 2);

  state = await waitForState(page, 'the doubled reward', (s) => s.ads.showing === null && s.game.money > 0, null, 10000);
  const reward = state.game.money - before;
  await reachMenu(page, 20000);
  state = await waitForState(page, 'the menu with the banner', (s) => s.ads.showing === null && s.ads.banner, null, 10000);
  assert.equal(state.game.money, before + reward, 'paid once');
  assert.ok(reward >= 2 * 16, `the 16 of the first level at least doubled: ${reward}`);
  await steadyControl(page, 'ScreenMenu', 'playButton');
  await shoot(page, 'web-ads-banner-menu.png');
}));
