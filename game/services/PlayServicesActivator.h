#pragma once
#include "engine/core/Component.h"

namespace GameServices {

// A component that signs in (interactively) when it starts and, on success, installs the
// achievement and leaderboard registries in the games-service facade.
class PlayServicesActivator : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace GameServices
