/*
 * Looks up a compiled-in screen template by its exact address and parses it anew on each call, so
 * nothing is cached and the caller gets its own JSON value.
 */
#include "game/ui/framework/BuiltInScreenTemplates.h"

#include <stdexcept>

#include "engine/assets/ContentJson.h"

namespace Common::BaseLogic::UISystem {

std::optional<nlohmann::json> BuiltInScreenTemplates::Find(std::string_view address) {
    for (const Source& source : Sources()) {
        if (source.address != address) continue;
        std::string error;
        nlohmann::json tmpl = Engine::ContentJson::Parse(source.text, error);
        // The build embeds content/screens as it is; the content tests keep those files valid.
        if (tmpl.is_discarded())
            throw std::logic_error("BuiltInScreenTemplates: the built-in template " + std::string(address) + " is " + error +
                                   "; mend " + std::string(address) + ".json under content/screens and rebuild");
        return tmpl;
    }
    // An unknown address is a normal result here; GUIController::BuildBuiltIn turns it into a null
    // screen.
    return std::nullopt;
}

}  // namespace Common::BaseLogic::UISystem
