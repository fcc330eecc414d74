#pragma once
#include "game/ui/screens/battle/BattleOfferScreen.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// After a won battle: another battle (for a ticket, or a video when none is left) or back to
// the main mode. No appearance of its own beyond the screen effect.
class ScreenNewBattleMode : public BattleOfferScreen {};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
