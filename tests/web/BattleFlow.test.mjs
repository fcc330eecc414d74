// A new player on the page plays a battle with real taps: wins the first Classic level (the menu
// opens from level 2), reads the tickets, taps Battle (a ticket is spent), sits through the staged
// search and the 3-2-1, races the opponent by pressing the ringed targets, peeks at the leave
// prompt and keeps racing, and ends on the battle's result and the next-battle offer.
// The states are photographed into build/screenshots/web-battle-<state>.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  closeAdIfShown, nextFrames, pressUntil, readState, shoot, shows, startSession, steadyControl, tapButton, tapCanvas, waitForState, withPage,
} from './PageSession.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

test('a battle is entered for a ticket and raced to its result with taps', () => withPage(session, async (page) => {
  await page.goto(session.url);
  await waitForState(page, 'the policy window', (s) => s.screens.includes('PolicyView'));
  await tapButton(page, 'PolicyView', 'okButton');
  await waitForState(page, 'the first level', (s) => s.screens.includes('ScreenGameDefaultMode') && s.board !== null);
  await pressUntil(page, (s) => s.screens.includes('ScreenWin'));
  await tapButton(page, 'ScreenWin', 'nextLevelButton');
  // A new player's first daily quests open before the menu.
  await waitForState(page, 'the first daily quests', (s) => s.screens.includes('PopupDailyQuest') && !s.screens.includes('ScreenWin'));
  await closeAdIfShown(page);
  await tapButton(page, 'PopupDailyQuest', 'closeButton', 30000, { closeAds: true });
  let state = await waitForState(page, 'the menu', (s) => s.screens.includes('ScreenMenu') && !s.screens.includes('ScreenWin'));
  await closeAdIfShown(page);
  await steadyControl(page, 'ScreenMenu', 'openBattleModeButton');
  await shoot(page, 'web-battle-menu-tickets.png');

  await tapButton(page, 'ScreenMenu', 'openTicketsButton');
  await steadyControl(page, 'ScreenInformationTickets', 'closeButton');
  await shoot(page, 'web-battle-tickets-information.png');
  await tapButton(page, 'ScreenInformationTickets', 'closeButton');

  await tapButton(page, 'ScreenMenu', 'openBattleModeButton');
  await waitForState(page, 'the opponent search', (s) => s.screens.includes('ScreenFoundBot'));
  await nextFrames(page, 40);
  await shoot(page, 'web-battle-search.png');
  await waitForState(page, 'the count', (s) => s.screens.includes('ScreenMenuBattleMode'), null, 20000);
  await nextFrames(page, 30);
  await shoot(page, 'web-battle-countdown.png');
  state = await waitForState(page, 'the race', (s) => s.battle && s.battle.racing, null, 10000);
  assert.equal(state.battle.tickets, 2, 'the battle took one ticket');
  assert.ok(shows(state, 'ScreenGameBattleMode'), 'both bars show during the race');

  let presses = 0;
  let peeked = false;
  const deadline = Date.now() + 150000;
  for (;;) {
    state = await readState(page);
    if (state.battle && state.battle.result) break;
    assert.ok(Date.now() < deadline, `no result after ${presses} presses`);
    const target = state.battle && state.battle.racing && state.battle.targets[0];
    if (!target) {
      await nextFrames(page, 3);
      continue;
    }
    await tapCanvas(page, target.x, target.y);
    presses += 1;
    await nextFrames(page, 2);
    if (presses === 12 && !peeked) {
      peeked = true;
      await shoot(page, 'web-battle-race.png');
      await tapButton(page, 'ScreenTop', 'backButton');
      await steadyControl(page, 'ScreenExitBattleMode', 'closeButton');
      await shoot(page, 'web-battle-exit-prompt.png');
      await tapButton(page, 'ScreenExitBattleMode', 'closeButton');
      await waitForState(page, 'the race again', (s) => s.battle.racing || s.battle.result !== '');
    }
  }
  assert.ok(['won', 'lost'].includes(state.battle.result), `a won or lost battle, not ${state.battle.result}`);
  assert.ok(presses >= 12, `the race was pressed (${presses} presses)`);
  const resultScreen = state.battle.result === 'won' ? 'ScreenWinBattleMode' : 'ScreenFailBattleMode';
  await waitForState(page, 'the result screen', (s, screen) => s.screens.includes(screen), resultScreen, 10000);
  await nextFrames(page, 150);
  await shoot(page, `web-battle-${state.battle.result === 'won' ? 'win' : 'fail'}.png`);
  if (state.battle.result === 'won') {
    const before = await readState(page);
    await tapButton(page, 'ScreenWinBattleMode', 'nextLevelButton');
    state = await waitForState(page, 'the next-battle offer', (s) => s.screens.includes('ScreenNewBattleMode'), null, 10000);
    assert.ok(state.game.money > before.game.money, 'the win was paid');
    await steadyControl(page, 'ScreenNewBattleMode', 'startForTicketButton');
    await shoot(page, 'web-battle-next-battle-offer.png');
  }
}));
