#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// The interface icons we draw from the Material icons face, by name. tools/fonts/subset.sh reads
// the code points below to decide which glyphs the shipped icon font keeps, so an icon added here
// needs the script re-run before it can be drawn.
class IconGlyphs {
public:
    struct Entry {
        std::string_view name;
        char32_t codePoint;
    };

    static constexpr Entry kAll[] = {
        {"settings", 0xE8B8},
        {"volume_up", 0xE050},
        {"volume_off", 0xE04F},
        {"music_note", 0xE405},
        {"music_off", 0xE440},
        {"vibration", 0xE62D},
        {"close", 0xE5CD},
        {"arrow_back", 0xE5C4},
        {"play_arrow", 0xE037},
        {"pause", 0xE034},
        {"home", 0xE88A},
        {"star", 0xE838},
        {"lock", 0xE897},
        {"shopping_cart", 0xE8CC},
        {"emoji_events", 0xEA23},
        {"leaderboard", 0xF20C},
        {"calendar_today", 0xE935},
        {"confirmation_number", 0xE638},
        {"refresh", 0xE5D5},
        {"check", 0xE5CA},
        {"add", 0xE145},
        {"logout", 0xE9BA},
        {"timer", 0xE425},
        {"timer_off", 0xE426},
        {"alarm", 0xE855},
        {"bolt", 0xEA0B},
        {"replay", 0xE042},
    };

    // The code point of a named icon, or 0 when no icon has that name.
    static constexpr char32_t Find(std::string_view name) {
        for (const Entry& entry : kAll)
            if (entry.name == name) return entry.codePoint;
        return 0;
    }
};

}  // namespace Engine
