#pragma once
#include "engine/core/Math.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// The path a bubble's pressed-in shape takes through its press and restore animations, so the
// silicone reads soft: the press squashes most of the way in the first few frames and bulges a
// little sideways before settling; the restore pops back up past its normal height and settles.
// Both end exactly on their end scale at progress 1, so the end states stay as the board expects.
//
// `progress` is the animation's linear time fraction, clamped to 0..1.
class BubblePressCurve {
public:
    // Sideways bulge at its largest, as a fraction of the normal width.
    static constexpr float BulgeFraction = 0.12f;

    // From `from` (normally the normal size) down to (base.x, pressedScaleY, base.z). The Y scale
    // never goes below pressedScaleY on the way.
    static Engine::Vector3 Press(Engine::Vector3 from, Engine::Vector3 base, float pressedScaleY, float progress);
    // From wherever the shape is back to `base`, overshooting it on the way up.
    static Engine::Vector3 Restore(Engine::Vector3 from, Engine::Vector3 base, float progress);
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
