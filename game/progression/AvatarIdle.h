#pragma once
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/progression/AvatarModel.h"

namespace Common::GameLogic::AvatarSystem {

// The avatar's idle life on the shown part: a slow breath (the body swells a little and settles),
// a gentle turn from side to side and a blink every few seconds. It runs on real time, so the
// creature keeps breathing while the game is paused.
class AvatarIdle : public Engine::Component {
public:
    static constexpr float BreathPeriodSec = 3.2f;
    static constexpr float BlinkDurationSec = 0.16f;
    static constexpr float MinBlinkGapSec = 2.2f;
    static constexpr float MaxBlinkGapSec = 4.8f;

    void SetModel(AvatarModel* model) { _model = model; }
    // How closed the eyes are at `sinceBlinkStartSec` into a blink: 0 open, 1 shut.
    static float BlinkClosure(float sinceBlinkStartSec);

    void Update() override;

private:
    void Track(const AvatarModel::AvatarPart& part);

    Engine::Handle<AvatarModel> _model;
    const AvatarModel::AvatarPart* _tracked = nullptr;
    std::vector<Engine::Vector3> _eyeScales;
    double _timeSec = 0.0;
    double _nextBlinkSec = 2.0;
    // Its own generator: blinking must not move the game's seeded draws (boards, quests).
    std::minstd_rand _blinkRandom{20261225u};
};

}  // namespace Common::GameLogic::AvatarSystem
