#pragma once
#include "game/ui/screens/classic/ScreenWin.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// The end of a won battle: the Classic win screen's reward and multiplier bar (it pays once,
// the plain reward on next or the multiplied one after a watched video), with its own template.
class ScreenWinBattleMode : public GameScreen::ScreenWin {};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
