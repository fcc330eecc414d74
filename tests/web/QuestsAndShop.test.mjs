// The progression on the page, with real taps: a new player wins the first level and meets the
// daily quests before the menu, opens the shop's two tabs; then, with coins and a completed
// quest in the save, spins the wallpaper roulette (500 coins, taken once, the wallpaper won and
// shown) and collects the quests, whose third completion brings a new avatar.
// Shots: build/screenshots/web-quests-<state>.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAdIfShown, nextFrames, pressUntil, readState, shoot, startSession, steadyControl, tapButton, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

const profile = '/persistent/PopBoard/MainProfile.json';

// Rewrites the saved profile on the page's storage and reloads the page on it.
async function reloadWithProfile(page, change) {
  await page.evaluate(({ path, body }) => new Promise((resolve, reject) => {
    const data = JSON.parse(atob(FS.readFile(path, { encoding: 'utf8' }).replace(/\s+/g, '')));
    // eslint-disable-next-line no-new-func
    new Function('data', body)(data);
    FS.writeFile(path, btoa(JSON.stringify(data)));
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), { path: profile, body: change });
  await page.reload();
}

test('the daily quests, the shop, the roulette and a new avatar', () => withPage(session, async (page) => {
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  await waitForState(page, 'the first level', (s) => s.screens.includes('ScreenGameDefaultMode') && s.board !== null);
  await pressUntil(page, (s) => s.screens.includes('ScreenWin'));
  await tapButton(page, 'ScreenWin', 'nextLevelButton');

  let state = await waitForState(page, 'the first daily quests', (s) => s.screens.includes('PopupDailyQuest') && !s.screens.includes('ScreenMenu'));
  await steadyControl(page, 'PopupDailyQuest', 'closeButton', 30000, { closeAds: true });
  await nextFrames(page, 30);
  await shoot(page, 'web-quests-popup-first.png');
  await tapButton(page, 'PopupDailyQuest', 'closeButton', 30000, { closeAds: true });
  await nextFrames(page, 10);  // closing the quests asks for an interstitial
  await closeAdIfShown(page);
  await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('PopupDailyQuest'));
  await steadyControl(page, 'ScreenMenu', 'shopButton');
  await nextFrames(page, 30);
  await shoot(page, 'web-quests-menu.png');

  await tapButton(page, 'ScreenMenu', 'shopButton');
  await waitForState(page, 'the shop', (s) => s.screens.includes('ScreenShop'));
  await steadyControl(page, 'ScreenShop', 'avatarsButton');
  await nextFrames(page, 20);
  await shoot(page, 'web-quests-shop-wallpapers.png');
  await tapButton(page, 'ScreenShop', 'avatarsButton');
  await steadyControl(page, 'ScreenShop', 'selectAvatarButton0');
  await nextFrames(page, 20);
  await shoot(page, 'web-quests-shop-avatars.png');
  await tapButton(page, 'ScreenShop', 'closeButton');
  await waitForState(page, 'the menu again', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('ScreenShop'));

  // Coins for the roulette and a third completed quest waiting to be collected.
  await nextFrames(page, 90);
  await reloadWithProfile(page, `
    data.PlayerData.Money = 2000;
    const quests = data.PlayerData.DailyQuestData;
    quests.DailyQuestDataset[0]._currentProgress = quests.DailyQuestDataset[0]._needProgress;
    quests.DailyQuestDataset[0]._isComplete = true;
    quests.CountCompleteForUnlock = 3;`);
  state = await waitForState(page, 'the menu on the changed save', (s) => s.screens.includes('ScreenMenu') && s.game && s.game.money === 2000);
  await closeAdIfShown(page);  // a later launch's loading screen ends with the start-up interstitial
  await tapButton(page, 'ScreenMenu', 'shopButton');
  await waitForState(page, 'the shop', (s) => s.screens.includes('ScreenShop'));
  await tapButton(page, 'ScreenShop', 'currencyPurchaseButton');
  state = await waitForState(page, 'the coins taken', (s) => s.game.money === 1500);
  await nextFrames(page, 20);
  await shoot(page, 'web-quests-roulette.png');
  await page.waitForTimeout(3500);
  state = await readState(page);
  assert.equal(state.game.money, 1500, 'paid once');
  await tapButton(page, 'ScreenShop', 'closeButton');

  await tapButton(page, 'ScreenMenu', 'dailyQuestButton');
  await tapButton(page, 'PopupDailyQuest', 'getRewardButton');
  await waitForState(page, 'the new avatar', (s) => s.screens.includes('PopupNewSkin'));
  await steadyControl(page, 'PopupNewSkin', 'closeButton');
  await nextFrames(page, 20);
  await shoot(page, 'web-quests-new-skin.png');
}));
