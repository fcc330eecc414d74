#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Common::GameLogic::WallpaperSystem {

// An animation player of a wallpaper: one animated element (a drift of bubbles, a row of waves)
// that runs its own clock. Its float parameters are set by name; "multySpeed" scales the clock,
// so the elements of one wallpaper move at different speeds. A parameter never set reads 1.
class WallpaperAnimator : public Engine::Component {
public:
    static constexpr std::string_view MultySpeedParameter = "multySpeed";

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Seconds of the element's own clock: game seconds times "multySpeed".
    double AnimationTimeSec() const { return _animationTimeSec; }

    void Update() override;

protected:
    // Called every frame after the clock moved; the element lays its objects out for `timeSec`.
    virtual void Animate(double timeSec) { (void)timeSec; }

private:
    struct Parameter {
        std::string name;
        float value;
    };
    std::vector<Parameter> _parameters;
    float _multySpeed = 1.0f;
    double _animationTimeSec = 0.0;
};

}  // namespace Common::GameLogic::WallpaperSystem
