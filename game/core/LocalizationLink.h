#pragma once
#include <string>

namespace Common::BaseLogic::Managers {

// The managers' one road to the localization dictionary: texts by key and the current
// language code. Kept in one place so the managers do not depend on how the dictionary is found.
class LocalizationLink {
public:
    static std::string GetLocalText(const std::string& key);
    // "EN", "RU", ...
    static std::string LanguageCode();
    static void ChangeLanguage(const std::string& code);
};

}  // namespace Common::BaseLogic::Managers
