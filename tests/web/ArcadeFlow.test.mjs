// Arcade on the page with real taps: the arcade menu, Play, every round's lit targets pressed
// while the board spins between rounds, and the win screen with the first record; then the next
// level lost: a decoy's time penalty, the extra-time offer refused and the fail screen.
// Each state is photographed into build/screenshots/web-arcade-<state>.png on the way (the menu
// and the win screen also at 3:4 and 16:9, web-<shape>-arcade-<state>.png). The page
// opens the arcade scene by its address (?scene=game_arcade), as the home menu's Arcade button
// does through the loading scene.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAdIfShown, nextFrames, readState, shoot, shootAtOtherShapes, shows, startSession, tapButton, tapCanvas, waitForState, withPage } from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

const lit = (arcade, target) => arcade.bubbles.filter((b) => b.canPop && b.onCanvas && b.target === target);

// A raised bubble of the role whose canvas point holds still over a few frames (the board is
// not spinning under the finger), or null.
async function steadyArcadeBubble(page, target) {
  const first = await readState(page);
  if (!first.arcade || first.arcade.spinning) return null;
  await nextFrames(page, 3);
  const second = await readState(page);
  if (!second.arcade || second.arcade.spinning) return null;
  for (const bubble of lit(first.arcade, target)) {
    const again = second.arcade.bubbles.find((b) => b.index === bubble.index);
    if (again && again.canPop && again.target === target && Math.abs(again.x - bubble.x) < 0.5 && Math.abs(again.y - bubble.y) < 0.5) return again;
  }
  return null;
}

async function pressArcade(page, bubble) {
  await tapCanvas(page, bubble.x, bubble.y);
  return waitForState(page, `bubble ${bubble.index} to go down`,
    (s, index) => !s.arcade || s.arcade.bubbles.some((b) => b.index === index && !b.canPop), bubble.index, 10000);
}

async function openArcade(page) {
  await page.goto(`${session.url}?scene=game_arcade`);
  const state = await waitForState(page, 'the arcade menu',
    (s) => s.scene === 'game_arcade' && s.screens.includes('ScreenMenuArcadeMode') && !s.screens.includes('ScreenFakeLoading') && s.arcade !== null);
  await closeAdIfShown(page);
  await tapButton(page, 'ScreenMenuArcadeMode', 'playButton');
  return state;
}

test('the first arcade level is won with taps on its lit targets', () => withPage(session, async (page) => {
  await page.goto(`${session.url}?scene=game_arcade`);
  let state = await waitForState(page, 'the arcade menu',
    (s) => s.scene === 'game_arcade' && s.screens.includes('ScreenMenuArcadeMode') && !s.screens.includes('ScreenFakeLoading') && s.arcade !== null);
  assert.equal(state.arcade.level, 1);
  assert.ok(state.arcade.rounds >= 2, `level 1 has rounds (${state.arcade.rounds})`);
  await nextFrames(page, 60);
  await shoot(page, 'web-arcade-menu.png');
  await shootAtOtherShapes(page, 'arcade-menu');
  await closeAdIfShown(page);
  await tapButton(page, 'ScreenMenuArcadeMode', 'playButton');
  await waitForState(page, 'the level in play', (s) => s.screens.includes('ScreenGameArcadeMode') && s.arcade && !s.arcade.spinning);

  const rounds = state.arcade.rounds;
  let presses = 0;
  let spins = 0;
  let inSpin = false;
  const deadline = Date.now() + 60000;
  for (;;) {
    state = await readState(page);
    if (shows(state, 'ScreenWinArcadeMode')) break;
    assert.ok(Date.now() < deadline, `still pressing after ${presses} presses; screens ${JSON.stringify(state.screens)}`);
    assert.ok(!shows(state, 'PopupEndTime') && !shows(state, 'ScreenFailArcadeMode'), 'the countdown ran out before the level was won');
    if (state.arcade?.spinning) {
      if (!inSpin) {
        spins += 1;
        await nextFrames(page, 20);
        await shoot(page, 'web-arcade-spin.png');
      }
      inSpin = true;
      await nextFrames(page, 2);
      continue;
    }
    inSpin = false;
    const bubble = await steadyArcadeBubble(page, true);
    if (!bubble) {
      await nextFrames(page, 2);
      continue;
    }
    await pressArcade(page, bubble);
    presses += 1;
    // The other window shapes wait for the win screen: the countdown runs while they are shot.
    if (presses === 1) await shoot(page, 'web-arcade-round.png');
  }
  assert.equal(spins, rounds - 1, 'the board spins once between rounds');
  state = await waitForState(page, 'the win screen alone',
    (s) => s.screens.includes('ScreenWinArcadeMode') && !s.screens.includes('ScreenGameArcadeMode'), null, 10000);
  assert.equal(state.arcade.level, 2, 'the streak moved on');
  await nextFrames(page, 150);
  await shoot(page, 'web-arcade-win.png');
  await shootAtOtherShapes(page, 'arcade-win');
  const money = state.game.money;
  await tapButton(page, 'ScreenWinArcadeMode', 'nextLevelButton');
  state = await waitForState(page, 'the next level\'s menu',
    (s) => s.screens.includes('ScreenMenuArcadeMode') && !s.screens.includes('ScreenFakeLoading') && s.arcade !== null);
  assert.ok(state.game.money > money, `the reward was paid (${money} -> ${state.game.money})`);
}));

// The same player (the profile keeps the save) on level 2: a decoy costs time, the countdown
// runs out, the extra-time offer is closed and the fail screen shows.
test('a decoy costs time and a refused offer ends on the fail screen', () => withPage(session, async (page) => {
  const menu = await openArcade(page);
  assert.equal(menu.arcade.level, 2);
  await waitForState(page, 'the level in play', (s) => s.screens.includes('ScreenGameArcadeMode') && s.arcade && !s.arcade.spinning);
  const decoy = await steadyArcadeBubble(page, false);
  assert.ok(decoy, 'a raised decoy holds still');
  await pressArcade(page, decoy);
  await nextFrames(page, 6);
  await shoot(page, 'web-arcade-penalty.png');
  await waitForState(page, 'the extra-time offer', (s) => s.screens.includes('PopupEndTime'), null, 60000);
  await tapButton(page, 'PopupEndTime', 'getTimeButton');
  // The player closes the video before its end: a skipped video gives no time and leaves the
  // offer open.
  await closeAdIfShown(page);
  await nextFrames(page, 30);
  await shoot(page, 'web-arcade-extra-time.png');
  assert.ok(shows(await readState(page), 'PopupEndTime'), 'a skipped video leaves the offer open');
  await tapButton(page, 'PopupEndTime', 'closeButton');
  const state = await waitForState(page, 'the fail screen', (s) => s.screens.includes('ScreenFailArcadeMode'), null, 10000);
  assert.equal(state.arcade.level, 1, 'the streak starts again');
  await nextFrames(page, 90);
  await shoot(page, 'web-arcade-fail.png');
}));
