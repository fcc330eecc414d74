/*
 * Reads the authored first-run profile from a resource and holds it to the strict save-field
 * rules, so one value that does not fit rejects the whole profile.
 */
#include "game/data/DefaultProfile.h"

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/SaveFile.h"

namespace Common::BaseLogic::Managers::DataSystem {

bool DefaultProfile::Parse(const std::string& text, DefaultProfile& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::ParseOrdered(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    // Filled apart from `out`, so a failed parse leaves the caller's profile as it was.
    DefaultProfile read;
    auto it = json.find("profileData");
    // Without a "profileData" key the parse still succeeds and gives the record defaults.
    if (it != json.end() && !SaveFile::FromJson(*it, read.profileData, error)) return false;
    out = std::move(read);
    return true;
}

std::optional<DefaultProfile> DefaultProfile::Load(const Engine::Resources& resources) {
    auto text = resources.LoadText(ResourceName);
    if (!text) return std::nullopt;
    DefaultProfile profile;
    std::string error;
    if (!Parse(*text, profile, error)) {
        Engine::Log::Error(std::string("Default profile ") + ResourceName + " is malformed (" + error + "); new players start from the built-in defaults");
        return std::nullopt;
    }
    return profile;
}

}  // namespace Common::BaseLogic::Managers::DataSystem
