/*
 * Holds the fixed table of creature looks and hands out rows by variant. The table is constant and
 * lives as long as the program, so callers may keep the reference they get from Of.
 */
#include "game/progression/AvatarLooks.h"

#include <array>

namespace Common::GameLogic::AvatarSystem {

namespace {

// Takes 0..255 channels and yields 0..1 with full alpha, so 255 becomes 1.0.
constexpr Engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
using L = AvatarLook;
// Fills colour fields a row has no use for, such as the hat colour with Hat::None. It is opaque
// white, not transparent, so a feature drawn with it would show up white.
constexpr Engine::Color NoColor{1, 1, 1, 1};

// Row order is the enum order: Avatar3 has value 2 and so gets the third row, Peep. Moving a row
// changes the creature behind a saved value. With too few rows the code would still compile,
// leaving the last ones zeroed with a null name, so a new variant needs its row here as well as a
// higher count.
const std::array<AvatarLook, AvatarVariantCount> Looks = {{
    {"Mochi", Rgb(255, 186, 206), Rgb(255, 232, 238), Rgb(255, 186, 206), Rgb(255, 132, 168), NoColor, L::Ears::Long, L::Hat::None, L::Face::Plain, false, NoColor},
    {"Blueberry", Rgb(138, 176, 250), Rgb(214, 228, 255), Rgb(120, 160, 240), Rgb(238, 226, 210), NoColor, L::Ears::Round, L::Hat::None, L::Face::Muzzle, true, Rgb(255, 196, 88)},
    {"Peep", Rgb(255, 222, 96), Rgb(255, 244, 190), Rgb(255, 222, 96), Rgb(255, 150, 60), Rgb(255, 206, 70), L::Ears::None, L::Hat::Tuft, L::Face::Beak, false, NoColor},
    {"Ribbit", Rgb(126, 214, 112), Rgb(214, 246, 190), Rgb(126, 214, 112), Rgb(255, 150, 170), Rgb(255, 206, 70), L::Ears::FrogEyes, L::Hat::Crown, L::Face::Plain, false, NoColor},
    {"Plum", Rgb(186, 156, 244), Rgb(236, 226, 255), Rgb(176, 144, 238), Rgb(255, 176, 206), Rgb(255, 110, 150), L::Ears::Pointed, L::Hat::Bow, L::Face::Plain, false, NoColor},
    {"Snowy", Rgb(246, 248, 255), Rgb(255, 255, 255), Rgb(246, 248, 255), Rgb(255, 160, 80), Rgb(70, 64, 96), L::Ears::None, L::Hat::TopHat, L::Face::Plain, true, Rgb(240, 86, 96)},
    {"Ember", Rgb(255, 154, 78), Rgb(255, 240, 226), Rgb(255, 140, 64), Rgb(255, 248, 240), NoColor, L::Ears::Pointed, L::Hat::None, L::Face::Muzzle, false, NoColor},
    {"Sprout", Rgb(140, 230, 190), Rgb(226, 250, 236), Rgb(140, 230, 190), Rgb(255, 190, 200), Rgb(86, 190, 150), L::Ears::None, L::Hat::Spikes, L::Face::Plain, false, NoColor},
    {"Bamboo", Rgb(250, 250, 250), Rgb(255, 255, 255), Rgb(64, 60, 72), Rgb(64, 60, 72), NoColor, L::Ears::Round, L::Hat::None, L::Face::Patches, false, NoColor},
    {"Peachy", Rgb(255, 196, 160), Rgb(255, 228, 206), Rgb(255, 196, 160), Rgb(255, 150, 140), Rgb(110, 200, 110), L::Ears::None, L::Hat::Leaf, L::Face::Plain, false, NoColor},
    {"Fluff", Rgb(206, 190, 246), Rgb(236, 228, 255), Rgb(190, 172, 236), Rgb(255, 196, 210), Rgb(255, 255, 255), L::Ears::Round, L::Hat::Wool, L::Face::Plain, false, NoColor},
    {"Pip", Rgb(72, 88, 140), Rgb(246, 246, 255), Rgb(72, 88, 140), Rgb(255, 170, 70), Rgb(240, 90, 100), L::Ears::None, L::Hat::Beanie, L::Face::Beak, false, NoColor},
}};

}  // namespace

const AvatarLook& AvatarLooks::Of(AvatarVariantType variant) {
    // A negative value turns into a huge unsigned one, so the single comparison below catches both
    // ends, and any value outside the table gets the first row.
    const auto index = static_cast<size_t>(variant);
    return Looks.at(index < Looks.size() ? index : 0);
}

}  // namespace Common::GameLogic::AvatarSystem
