#pragma once
#include "engine/core/Prefab.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

// One arcade board type: the template whose copy carries a FidgetArcadeModel at its root.
class FidgetData {
public:
    FidgetData() = default;
    explicit FidgetData(Engine::Prefab fidgetModelTemplate) : _fidgetModelTemplate(std::move(fidgetModelTemplate)) {}

    const Engine::Prefab& FidgetModelTemplate() const { return _fidgetModelTemplate; }

private:
    Engine::Prefab _fidgetModelTemplate;
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
