#pragma once
#include "game/core/StateGameEnum.h"

namespace Common::BaseLogic::Interface {

// Told after GameManager::SetStateGame has stored the new state.
class IChangeState {
public:
    virtual ~IChangeState() = default;
    virtual void OnChangeState(Managers::MainSystem::StateGameEnum newState) = 0;
};

}  // namespace Common::BaseLogic::Interface
