#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Common::BaseLogic::UISystem {

// The screen templates the game shipped with, compiled in from content/screens at build time. The
// content folder's copy is what the game reads; when that copy is missing or broken (a modder's
// edit, a damaged install), the screen controller makes the screen from this one instead, so a
// screen the flow needs is always there and the player is never left on a screen with no way on.
class BuiltInScreenTemplates {
public:
    struct Source {
        std::string_view address;  // the template's address: its file's base name ("ScreenMenu")
        std::string_view text;
    };

    // Every built-in template, sorted by address (generated source).
    static const std::vector<Source>& Sources();
    // The parsed template at `address`, or nullopt when the game has none of that name.
    static std::optional<nlohmann::json> Find(std::string_view address);
};

}  // namespace Common::BaseLogic::UISystem
