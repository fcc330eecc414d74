// Photographs the ads, the test store's sheet, the rate card and the connecting popup on the web
// page in headless Chromium, played with taps only (build/screenshots/web-ads-<state>.png):
//   POPBOARD_WEB_DIR=build/web node scripts/screenshots/ads-shots-web.mjs
// The connecting popup comes up as it does for a player: a video asked for while the browser is
// offline. Takes about two minutes (the rate card waits for its first minute of play).
import {
  closeAdIfShown, nextFrames, openPage, pressUntil, readState, shoot, shows, startSession, steadyControl, tapButton, tapCanvas, waitForState, withPage,
} from '../../tests/web/PageSession.mjs';

const closeAd = async (page) => {
  const state = await waitForState(page, 'the close button', (s) => s.ads.close !== null, null, 15000);
  await tapCanvas(page, state.ads.close.x + state.ads.close.w / 2, state.ads.close.y + state.ads.close.h / 2);
};
const winLevel = async (page) => {
  await waitForState(page, 'a level', (s) => s.board !== null && s.screens.includes('ScreenGameDefaultMode'), null, 30000);
  await pressUntil(page, (s) => shows(s, 'ScreenWin'));
  await steadyControl(page, 'ScreenWin', 'nextLevelButton');
};

// The rate card comes after a minute of play at a level's or a loading screen's end, whichever
// comes first on this machine: when it covers the control the script waits for, it is shot and
// put away with Not now (the card's left button, about the canvas centre).
let rateCardShot = false;
const rateCardThen = async (page, screen, name) => {
  const covered = await steadyControl(page, screen, name, 4000).then(() => false, () => true);
  if (!covered) return;
  await nextFrames(page, 30);
  await shoot(page, 'web-ads-rate-card.png');
  rateCardShot = true;
  const { canvasSize } = await readState(page);
  await tapCanvas(page, canvasSize[0] / 2 - 135, canvasSize[1] / 2 + 195);
  await nextFrames(page, 10);
};

const session = await startSession();
try {
  if (!process.env.POPBOARD_SHOTS_OFFLINE_ONLY) await withPage(session, async (page) => {
    await page.goto(session.url);
    await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
    await tapButton(page, 'PolicyView', 'okButton');
    await winLevel(page);
    await tapButton(page, 'ScreenWin', 'nextLevelButton');
    await waitForState(page, 'the interstitial', (s) => s.ads.showing !== null, null, 30000);
    await nextFrames(page, 200);
    await shoot(page, 'web-ads-interstitial.png');
    await closeAd(page);
    await steadyControl(page, 'ScreenMenu', 'playButton');
    await shoot(page, 'web-ads-banner-menu.png');
    await tapButton(page, 'ScreenMenu', 'buyNoAdsButton');
    await nextFrames(page, 10);
    await shoot(page, 'web-ads-store-sheet.png');
    // Cancel, as the player would.
    const { canvasSize } = await readState(page);
    await tapCanvas(page, canvasSize[0] / 2, canvasSize[1] - 105);  // the sheet's Cancel
    await nextFrames(page, 10);
    await tapButton(page, 'ScreenMenu', 'playButton');
    await waitForState(page, 'the level', (s) => s.board !== null && !s.screens.includes('ScreenMenu'), null, 30000);
    await nextFrames(page, 120);
    await shoot(page, 'web-ads-banner-level.png');
    await pressUntil(page, (s) => shows(s, 'ScreenWin'));
    await rateCardThen(page, 'ScreenWin', 'doubleRewardMoneyButton');
    await tapButton(page, 'ScreenWin', 'doubleRewardMoneyButton');
    await waitForState(page, 'half the clip', (s) => s.ads.showing !== null && s.ads.showing.elapsedSec >= 5, null, 20000);
    await shoot(page, 'web-ads-rewarded.png');
    await waitForState(page, 'the end of the clip', (s) => s.ads.showing.rewardEarned, null, 15000);
    await closeAd(page);
    await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu'), null, 30000);
    await closeAdIfShown(page);
    await rateCardThen(page, 'ScreenMenu', 'playButton');
    if (!rateCardShot) {
      await page.waitForTimeout(61000);
      await tapButton(page, 'ScreenMenu', 'playButton');
      await waitForState(page, 'a level', (s) => s.board !== null && s.screens.includes('ScreenGameDefaultMode'), null, 30000);
      await pressUntil(page, (s) => shows(s, 'ScreenWin'));
      await nextFrames(page, 150);
      await rateCardThen(page, 'ScreenWin', 'nextLevelButton');
    }
  });
  // The browser goes offline before the home scene starts its ads: none come, and a video asked
  // for brings the connecting popup. (A fresh tab's context: its first launch.)
  const offline = await startSession();
  try {
    const { page } = await openPage(offline);
    await page.goto(offline.url);
    await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
    await offline.browser.context.setOffline(true);
    await tapButton(page, 'PolicyView', 'okButton');
    await winLevel(page);
    await tapButton(page, 'ScreenWin', 'doubleRewardMoneyButton');
    await nextFrames(page, 20);
    await shoot(page, 'web-ads-connecting.png');
    await page.close();
  } finally {
    await offline.close();
  }
} finally {
  await session.close();
}
