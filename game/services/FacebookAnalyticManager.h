#pragma once
#include "game/core/Singleton.h"

namespace Common::BaseLogic::Managers::AnalyticSystem {

// A second analytics manager kept for another analytics service; it sends nothing. No part of
// the game creates it.
class FacebookAnalyticManager : public Utilities::Singleton<FacebookAnalyticManager> {
public:
    void InitGame() {}

protected:
    void Awake() override;
};

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
