// A new player on the page, with real taps only: accepts the policy, sits through the loading
// screen, plays the first Classic level to its win screen (the board turns over at half-way),
// takes the reward, comes back to the menu on level 2, and opens a Free board with its tutorial.
// Presses and the win vibrate the phone (navigator.vibrate, counted) until the player switches
// vibration off.
// Each state is photographed into build/screenshots/web-<state>.png on the way; the classic level,
// the win screen, the menu and the Free selection also at 3:4 and 16:9 (web-<shape>-<state>.png).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  closeAdIfShown, countVibrations, nextFrames, pressable, pressRun, pressUntil, readState, shoot, shootAtOtherShapes, shows, startSession, steadyBubble,
  steadyControl, tapButton, vibrations, waitForState, withPage,
} from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

test('a new player accepts the policy and wins the first level with taps', () => withPage(session, async (page) => {
  await countVibrations(page);
  await page.goto(session.url);
  let state = await waitForState(page, 'the policy window', (s) => s.scene === 'policy' && s.screens.includes('PolicyView'));
  assert.equal(state.board, null);
  await nextFrames(page, 20);
  await shoot(page, 'web-consent.png');
  await tapButton(page, 'PolicyView', 'okButton');

  state = await waitForState(page, 'the loading screen', (s) => s.scene === 'game_universal' && s.screens.includes('ScreenFakeLoading'));
  await nextFrames(page, 10);
  await shoot(page, 'web-loading.png');

  // A first level starts at once, without the menu.
  state = await waitForState(page, 'the first level',
    (s) => !s.screens.includes('ScreenFakeLoading') && s.screens.includes('ScreenGameDefaultMode') && s.board !== null);
  assert.ok(!shows(state, 'ScreenMenu'), 'no menu before the first level is won');
  assert.equal(state.game.level, 0);
  const { count } = state.board;
  assert.ok(count >= 4, `the first board has bubbles (${count})`);
  assert.equal(state.board.pressed, 0);
  const firstFace = state.board.bubbles[0].face;

  let turned = false;
  const presses = await pressUntil(page, (s) => shows(s, 'ScreenWin'), { onPress: async (after, pressNumber) => {
    if (pressNumber === 3) {
      await shoot(page, 'web-classic.png');
      await shootAtOtherShapes(page, 'classic');
    }
    if (!after.board) return;
    if (after.board.pressed < count / 2) {
      assert.equal(after.board.bubbles[0].face, firstFace, `no turn after ${after.board.pressed} of ${count} presses`);
    } else if (after.board.pressed === count / 2) {
      // The turn takes 2 s; once it is over, the other face is toward the player.
      await waitForState(page, 'the half-way turn', (s, face) => s.board && s.board.bubbles[0].face !== face, firstFace, 10000);
      turned = true;
      await nextFrames(page, 150);
      await shoot(page, 'web-classic-turned.png');
    }
  } });
  assert.equal(presses, count, 'every bubble took exactly one tap');
  // Each press is a short tap of the phone's vibration; the win a double pulse.
  await waitForState(page, 'the win screen', (s) => s.screens.includes('ScreenWin'), null, 10000);
  const felt = await vibrations(page);
  assert.equal(felt.filter((pattern) => pattern === 20).length, count, `one vibration per press: ${JSON.stringify(felt)}`);
  assert.deepEqual(felt.filter((pattern) => Array.isArray(pattern)), [[20, 60, 30]], 'the win vibrates once, as a success');
  assert.equal(turned, count % 2 === 0, 'an even board turns over at half-way, an odd one never');

  // The win screen comes in first; the game screen leaves after its hide animation.
  state = await waitForState(page, 'the win screen alone',
    (s) => s.screens.includes('ScreenWin') && !s.screens.includes('ScreenGameDefaultMode'), null, 10000);
  assert.equal(state.game.level, 1, 'the level counter moved on');
  await nextFrames(page, 150);
  await shoot(page, 'web-win.png');
  await shootAtOtherShapes(page, 'win');

  // The reward is paid and the scene reloads for level 2, which starts from the menu: a new
  // player's first daily quests open before it, and closing them leads to it.
  const before = await readState(page);
  await tapButton(page, 'ScreenWin', 'nextLevelButton');
  await waitForState(page, 'the first daily quests', (s) => s.screens.includes('PopupDailyQuest') && !s.screens.includes('ScreenMenu'));
  await closeAdIfShown(page);
  await tapButton(page, 'PopupDailyQuest', 'closeButton', 30000, { closeAds: true });
  state = await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('ScreenWin'));
  assert.equal(state.game.level, 1);
  assert.ok(state.game.money > before.game.money, `the reward was paid (${before.game.money} -> ${state.game.money})`);
  assert.equal(state.game.score - before.game.score, state.game.money - before.game.money, 'score and coins grow one for one');
  await closeAdIfShown(page);
  await steadyControl(page, 'ScreenMenu', 'openFreeModeButton');
  await nextFrames(page, 30);
  await shoot(page, 'web-menu.png');
  await shootAtOtherShapes(page, 'menu');

  // The player switches vibration off in the top bar's settings (the next case plays with it off).
  await tapButton(page, 'ScreenTop', 'settingButton');
  await tapButton(page, 'ScreenTop', 'vibrationButton');
  await tapButton(page, 'ScreenTop', 'settingButton');
  const saved = await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1500)).then(() =>
    JSON.parse(atob(FS.readFile('/persistent/PopBoard/MainProfile.json', { encoding: 'utf8' }).replace(/\s+/g, '')))));
  assert.equal(saved.Vibration, false, 'the switch is saved');
}));

// The same player (the profile keeps the save) comes back, opens Free mode and plays its first
// board: its raised face is toward the player; the tutorial shows its first hint until the first
// press, and steady presses raise the multiplier.
test('the player presses a Free board under the tutorial and the multiplier climbs', () => withPage(session, async (page) => {
  await countVibrations(page);
  await page.goto(session.url);
  let state = await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu'));
  await closeAdIfShown(page);
  await tapButton(page, 'ScreenMenu', 'openFreeModeButton');
  state = await waitForState(page, 'the Free selection', (s) => s.screens.includes('ScreenSelectFree'));
  await steadyControl(page, 'ScreenSelectFree', 'selectButton');
  await nextFrames(page, 20);
  await shoot(page, 'web-free-select.png');
  await shootAtOtherShapes(page, 'free-select');
  await tapButton(page, 'ScreenSelectFree', 'selectButton');

  state = await waitForState(page, 'the Free board and its tutorial',
    (s) => s.screens.includes('ScreenGameFreeMode') && s.screens.includes('ScreenTutor') && s.board !== null);
  assert.ok(pressable(state.board).length > 0, 'the face toward the player starts raised');
  const bubble = await steadyBubble(page);
  assert.ok(bubble, 'a raised bubble holds still under the finger');
  await nextFrames(page, 30);
  await shoot(page, 'web-free-tutor.png');

  // Steady presses (each well within the combo's hold time) for over two seconds of play reach
  // the combo's second step.
  const presses = await pressRun(page, (s) => s.board && s.board.multi >= 2);
  assert.ok(presses >= 4, `the multiplier needs a run of presses, not ${presses}`);
  assert.deepEqual(await vibrations(page), [], 'vibration is switched off (the first case did it): no press vibrates');
  state = await readState(page);
  assert.ok(shows(state, 'ScreenTutor'), 'the tutorial shows its second hint until the board is turned');
  await shoot(page, 'web-free-multiplier.png');
}));

// The same player leaves from the menu: the device's back opens the exit prompt (an opaque card,
// No its one close control); yes saves and shows the resting screen, since a tab cannot close
// itself; resume brings the menu back. Shot at a phone's shape and in a wide window, with the
// privacy policy page the consent text and the settings open.
for (const shape of [{ name: 'phone', width: 390, height: 844 }, { name: 'wide', width: 1920, height: 1080 }]) {
  test(`yes on the exit prompt saves and rests until resume (${shape.name})`, () => withPage(session, async (page) => {
    await page.setViewportSize({ width: shape.width, height: shape.height });
    await page.goto(session.url);
    await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu'));
    await closeAdIfShown(page);
    await steadyControl(page, 'ScreenMenu', 'openFreeModeButton');
    await page.keyboard.press('Escape');
    await steadyControl(page, 'ScreenMessageExit', 'yesButton');
    let state = await readState(page);
    assert.deepEqual(state.controls.filter((c) => c.screen === 'ScreenMessageExit').map((c) => c.name).sort(), ['noButton', 'yesButton']);
    await shoot(page, `web-exit-prompt-${shape.name}.png`);

    await tapButton(page, 'ScreenMessageExit', 'yesButton');
    state = await waitForState(page, 'the resting screen', (s) => s.screens.includes('ScreenRest') && !s.screens.includes('ScreenMessageExit'));
    assert.equal(state.screens.at(-1), 'ScreenRest', 'the resting screen lies over everything');
    await steadyControl(page, 'ScreenRest', 'resumeButton');
    await shoot(page, `web-rest-${shape.name}.png`);
    await tapButton(page, 'ScreenRest', 'resumeButton');
    await waitForState(page, 'the menu again', (s) => !s.screens.includes('ScreenRest') && s.screens.includes('ScreenMenu'));
    await steadyControl(page, 'ScreenMenu', 'openFreeModeButton');

    const policy = await session.browser.context.newPage();
    try {
      await policy.setViewportSize({ width: shape.width, height: shape.height });
      await policy.goto(new URL('privacy.html', session.url).href);
      assert.match(await policy.textContent('h1'), /privacy policy/);
      await shoot(policy, `web-privacy-${shape.name}.png`);
    } finally {
      await policy.close();
    }
  }));
}
