#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/StateGameEnum.h"
#include "game/data/DefaultProfile.h"

namespace Common::BaseLogic::Managers::MainSystem {

// The bootstrap of the first game scene: when it becomes active it creates and initialises the
// long-lived managers once per run, in a fixed order. A second one, in a later scene, is inert.
// Its values are scene data: set them before the object becomes active (build the object
// inactive, set the fields, then activate it). Managers this build does not have (purchases,
// connection monitor, ads) are skipped.
class ManagersCreator : public Engine::Component {
public:
    bool isDebug = true;  // forced off in a release build
    StateGameEnum curStateGame = StateGameEnum::Menu;
    std::string musicAudioClip;  // music started at boot; empty: none
    float musicValue = 1.0f;
    std::string profileName = "MainProfile";
    bool clearProfile = false;  // debug only
    // First-run data; when unset, the authored "config/DefaultProfile" is used (absent: defaults).
    std::optional<DataSystem::DefaultProfile> defaultProfile;
    bool isFakeShop = true;  // not used: the game manager always gets false
    bool isNeedFirebaseAnalytic = true;

    bool Booted() const { return _booted; }

protected:
    void Awake() override;

private:
    void Boot();
    bool _booted = false;
};

}  // namespace Common::BaseLogic::Managers::MainSystem
