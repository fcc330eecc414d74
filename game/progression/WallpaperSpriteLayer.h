#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/progression/WallpaperAnimator.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
}  // namespace Engine

namespace Common::GameLogic::WallpaperSystem {

// The pictures a wallpaper's sprites are drawn with (WallpaperSprites paints them).
enum class SpriteShape { Glow, Disc, Bubble, Sparkle, Petal, Confetti, Cloud, Lantern, Wave, Hill, Ribbon, Moon };

// How a layer's sprites move over the visible part of the wallpaper plane.
enum class SpriteMotion {
    Rise,     // up from below the bottom edge, swaying, and in again from below
    Fall,     // down from above the top edge, swaying and spinning
    Drift,    // sideways across, bobbing a little, and in again from the other side
    Twinkle,  // in place, the size pulsing
    Band,     // full-width bands (waves, hills) that scroll sideways and bob
};

// One animated element of a wallpaper: a set of sprites of one picture and colour, drawn by one
// instanced draw, laid out each frame over the visible area of its plane (so every screen shape
// is covered edge to edge). Positions are a pure function of the layer's clock (Place), so the
// shop's still pictures show the same scene.
class WallpaperSpriteLayer : public WallpaperAnimator {
public:
    struct Settings {
        SpriteShape shape = SpriteShape::Disc;
        Engine::Color color{1, 1, 1, 1};
        int count = 10;                   // sprites on a 9:16 screen; wider or taller ones get more
        float sizeMin = 0.5f, sizeMax = 1.0f;  // sprite height, world units
        float aspect = 1.0f;              // width / height
        SpriteMotion motion = SpriteMotion::Rise;
        float speed = 0.5f;               // units a second along the motion
        float swayUnits = 0.0f;           // sideways (Rise, Fall) or up-down (Drift, Band) swing
        float swayHz = 0.1f;
        float spinDegPerSec = 0.0f;       // turning speed, random sign per sprite
        float tiltDeg = 0.0f;             // resting angle, random within +-tiltDeg
        float pulse = 0.0f;               // size swing, 0..1 of the size
        float pulseHz = 0.2f;
        float vMin = 0.0f, vMax = 1.0f;   // the band of the screen it keeps to (0 top, 1 bottom)
        float fixedU = -1.0f;             // 0..1: every sprite at this fraction across (a sun, a moon); <0 random
        // The band is measured on a 9:16 screen's view and kept at the bottom edge: a sea or a
        // range of hills keeps its depth on taller screens instead of spreading apart.
        bool anchorBottom = false;
        uint32_t seed = 1;
    };
    // Where sprite `index` is at `timeSec` on a visible area of `width` x `height` units
    // centred on the origin: its centre, its size and its angle.
    struct Placement {
        Engine::Vector2 centre{0.0f};
        float width = 1.0f;
        float height = 1.0f;
        float angleDeg = 0.0f;
    };
    // The most sprites a layer makes: its count times this (a 21:9 window shows about four
    // times what a 9:16 one does).
    static constexpr float MaxCountFactor = 4.2f;

    static Placement Place(const Settings& settings, int index, double timeSec, float width, float height);
    // How many of the layer's sprites show on an area of that shape.
    static int CountFor(const Settings& settings, float width, float height);

    // Makes the sprites as children of this object, on the plane `depth` units in front of the
    // wallpaper's back plane (the caller sets the object's position).
    void Build(const Settings& settings, std::shared_ptr<Engine::Mesh> quad);
    const Settings& GetSettings() const { return _settings; }
    int ShownCount() const { return _shownCount; }

protected:
    void Animate(double timeSec) override;

private:
    Settings _settings;
    std::vector<Engine::GameObject*> _sprites;  // children of this object: they die with it
    std::shared_ptr<Engine::Material> _material;
    int _shownCount = -1;
};

}  // namespace Common::GameLogic::WallpaperSystem
