/*
 * Forwards event names to the analytics manager while one is awake; the numbered form appends the
 * number as decimal text and takes the same path.
 */
#include "game/services/AnalyticsEvents.h"

#include "game/services/FirebaseAnalyticManager.h"

namespace Common::BaseLogic::Managers::AnalyticSystem {

void AnalyticsEvents::Send(const std::string& eventName) {
    if (FirebaseAnalyticManager::IsAwake()) FirebaseAnalyticManager::Instance().SendLogString(eventName);
}

void AnalyticsEvents::Send(const std::string& prefix, int64_t number) { Send(prefix + std::to_string(number)); }

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
