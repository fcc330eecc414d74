/*
 * Logs one error line when the component awakes; no analytics service is started here.
 */
#include "game/services/FacebookAnalyticManager.h"

#include "engine/core/Log.h"

namespace Common::BaseLogic::Managers::AnalyticSystem {

void FacebookAnalyticManager::Awake() { Engine::Log::Error("Facebook is not Initial (code commented)"); }

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
