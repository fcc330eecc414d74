/*
 * Animates the avatar part currently shown by stacking a breath, a sway and a blink on top of its
 * transforms each Update. Every motion is a function of one accumulated clock, so nothing drifts
 * with the frame rate. When the shown part changes, Track records its eye scales first, because
 * the blink squashes relative to them.
 */
#include "game/progression/AvatarIdle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Common::GameLogic::AvatarSystem {

namespace {
constexpr float Tau = 6.28318531f;
}

float AvatarIdle::BlinkClosure(float sinceBlinkStartSec) {
    // Times outside the blink give 0, so a blink still to come (negative time) leaves the eyes
    // open. Inside it a half sine rises and falls: 0.08 s of 0.16 s gives sin(pi/2) = 1.
    if (sinceBlinkStartSec <= 0.0f || sinceBlinkStartSec >= BlinkDurationSec) return 0.0f;
    return std::sin(3.14159265f * sinceBlinkStartSec / BlinkDurationSec);
}

void AvatarIdle::Track(const AvatarModel::AvatarPart& part) {
    _tracked = &part;
    _eyeScales.clear();
    // A missing eye still takes a slot, which keeps the indices in step with Eyes().
    for (const auto& eye : part.Eyes()) _eyeScales.push_back(eye ? eye->GetTransform().LocalScale() : Engine::Vector3(1.0f));
}

void AvatarIdle::Update() {
    AvatarModel* model = _model.Get();
    const AvatarModel::AvatarPart* part = model ? model->ShownPart() : nullptr;
    if (!part) return;
    if (part != _tracked) Track(*part);
    Engine::Runtime& runtime = Engine::Runtime::Current();
    _timeSec += runtime.GetTime().UnscaledDeltaTime();
    const float t = static_cast<float>(_timeSec);

    Engine::GameObject* main = part->MainTransform();
    if (main && main->ChildCount() > 0) {
        const float breath = std::sin(Tau * t / BreathPeriodSec);
        // Swells up and a little in, as a breath in does; the feet stay on the ground.
        Engine::Transform& body = main->Child(0)->GetTransform();
        body.SetLocalScale({1.0f - 0.012f * breath, 1.0f + 0.035f * breath, 1.0f - 0.012f * breath});
        // The lift equals the stretch: a lowest point at -1 goes to -1.035 + 0.035 = -1.
        body.SetLocalPosition({0.0f, 0.035f * breath, 0.0f});
        main->GetTransform().SetLocalEulerAngles({0.0f, 9.0f * std::sin(Tau * t / 7.0f), 2.0f * std::sin(Tau * t / 5.0f)});
    }

    // The next blink is drawn only once the current one has run out; drawing earlier would cut it
    // short.
    if (_timeSec > _nextBlinkSec + BlinkDurationSec)
        _nextBlinkSec = _timeSec + std::uniform_real_distribution<double>(MinBlinkGapSec, MaxBlinkGapSec)(_blinkRandom);
    const float closure = BlinkClosure(static_cast<float>(_timeSec - _nextBlinkSec));
    const auto& eyes = part->Eyes();
    for (size_t i = 0; i < eyes.size() && i < _eyeScales.size(); ++i)
        if (Engine::GameObject* eye = eyes[i].Get()) {
            Engine::Vector3 s = _eyeScales[i];
            // Starts from the recorded scale, not the current one, or the squash would compound
            // every frame. A full blink leaves 12% of the height.
            s.y *= 1.0f - 0.88f * closure;
            eye->GetTransform().SetLocalScale(s);
        }
}

}  // namespace Common::GameLogic::AvatarSystem
