/*
 * Builds an in-memory dictionary from an XML text resource and answers lookups from it. Lookups by
 * key or index first call Init, which settles the language code, empties the old tables and lets
 * Build fill them. Build stores the texts in `_entries` in resource order, and `dictionary` maps
 * each key to its position there, so the two must be cleared and filled together. ChangeLanguage
 * sets a code and forces a rebuild by clearing `inited`.
 */
#include "game/localization/QTextSource.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/XmlDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace QTools {

namespace {
constexpr const char* kLanguageCodes[] = {"EN", "RU", "CN", "JP", "DE", "PT"};

std::function<SystemLanguage()>& Provider() {
    static std::function<SystemLanguage()> provider;
    return provider;
}

// "ru_RU.UTF-8", "zh-Hans-CN", "pt_BR" ... -> the language.
SystemLanguage LanguageOfLocaleName(std::string_view name) {
    if (name.size() < 2) return SystemLanguage::Unknown;
    std::string lang;
    for (char c : name) {
        // Cutting at the first separator leaves the bare language: "pt_BR" gives "pt" and
        // "C.UTF-8" gives "c".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    if (lang == "en" || lang == "c" || lang == "posix") return SystemLanguage::English;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "zh") {
        std::string rest(name.substr(2));
        for (char& c : rest) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        // Script or region decides: "zh-Hant-HK" is traditional, while "zh_CN.UTF-8" holds none of
        // the four marks and is simplified.
        bool traditional = rest.find("HANT") != std::string::npos || rest.find("TW") != std::string::npos ||
                           rest.find("HK") != std::string::npos || rest.find("MO") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "tr") return SystemLanguage::Turkish;
    if (lang == "pl") return SystemLanguage::Polish;
    if (lang == "uk") return SystemLanguage::Ukrainian;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when its name is not
        // recognized; later ones are not tried.
        if (value && *value) return LanguageOfLocaleName(value);
    }
    return SystemLanguage::Unknown;
}
}  // namespace

// --- Key ---------------------------------------------------------------------------------------

QTextSource::Key::Key(std::string entryName) { _allKeys.push_back(std::move(entryName)); }

QTextSource::Key::Key(std::vector<std::string> parts) : _allKeys(std::move(parts)) {}

std::string QTextSource::Key::ToString() const {
    if (_allKeys.empty()) return {};
    std::string text = "[" + _allKeys.front() + "]";
    for (size_t i = 1; i < _allKeys.size(); ++i) text += ", " + _allKeys[i];
    return text;
}

size_t QTextSource::Key::Hash() const {
    size_t hash = 19;
    std::hash<std::string> partHash;
    // Multiplying before each part is added makes the order count, so swapped parts generally hash
    // differently. A key without parts hashes to 19.
    for (const std::string& part : _allKeys) hash = hash * 31 + partHash(part);
    return hash;
}

void QTextSource::Key::AssignSingle(const std::string& entryName) {
    // Shrinking to one part drops the extra parts of an earlier lookup, which would otherwise take
    // part in the comparison.
    _allKeys.resize(1);
    _allKeys.front().assign(entryName);
}

void QTextSource::Key::Assign(const std::string& entryName, const std::vector<std::string>& moreKeys) {
    _allKeys.resize(1 + moreKeys.size());
    _allKeys.front().assign(entryName);
    for (size_t i = 0; i < moreKeys.size(); ++i) _allKeys[i + 1].assign(moreKeys[i]);
}

// --- QTextSource -------------------------------------------------------------------------------

QTextSource::QTextSource() {
    _SystemLanguagesToCodes = {
        {SystemLanguage::English, "EN"},  {SystemLanguage::Russian, "RU"}, {SystemLanguage::ChineseSimplified, "CN"},
        {SystemLanguage::Japanese, "JP"}, {SystemLanguage::German, "DE"},  {SystemLanguage::Portuguese, "PT"},
    };
}

void QTextSource::SetSystemLanguageProvider(std::function<SystemLanguage()> provider) { Provider() = std::move(provider); }

SystemLanguage QTextSource::CurrentSystemLanguage() {
    // An empty function counts as no provider, so setting one brings back the environment.
    return Provider() ? Provider()() : LanguageFromEnvironment();
}

std::string QTextSource::CodeOfSystemLanguage(SystemLanguage systemLanguage) {
    switch (systemLanguage) {
        case SystemLanguage::English: return "EN";
        case SystemLanguage::Russian: return "RU";
        case SystemLanguage::ChineseSimplified: return "CN";
        case SystemLanguage::Japanese: return "JP";
        case SystemLanguage::German: return "DE";
        case SystemLanguage::Portuguese: return "PT";
        default: return {};
    }
}

bool QTextSource::IsLanguageCode(const std::string& name) {
    for (const char* code : kLanguageCodes)
        if (name == code) return true;
    return false;
}

std::optional<std::string> QTextSource::LoadResourceText(const std::string& name) {
    if (!Engine::Runtime::HasCurrent())
        throw std::logic_error("QTextSource: texts are loaded through the running engine; create the Runtime first");
    return Engine::Resources(Engine::Runtime::Current().ContentDir()).LoadText(name);
}

void QTextSource::Init(bool forced) {
    if (inited && !forced) return;
    // With this switch on, every build overwrites `language` with the system's choice.
    if (runtimeLanguageDefinition) {
        auto found = _SystemLanguagesToCodes.find(CurrentSystemLanguage());
        language = found != _SystemLanguagesToCodes.end() ? found->second : DEFAULT_LANGUAGE_CODE;
    }
    // A forced rebuild must start from empty tables, because Build would take keys left from the
    // former build for duplicates.
    _entries.clear();
    dictionary.clear();
    extraKeys.clear();
    languageCodes.clear();
    std::optional<std::string> text = LoadResourceText(resource);
    if (text) {
        Build(*text);
    } else {
        Engine::Log::Error("Localization resource \"" + resource + "\" is missing; every text will be empty");
    }
    // Must follow Build, which fills languageCodes. Build applies the same test for itself, so the
    // code settled here is the one the texts were taken from.
    if (language.empty() || !std::count(languageCodes.begin(), languageCodes.end(), language))
        language = DEFAULT_LANGUAGE_CODE;
    // Set after a failed load too, so a missing resource is reported once and not at every lookup.
    inited = true;
}

void QTextSource::Build(const std::string& xmlText) {
    Engine::XmlDocument document = Engine::XmlDocument::Parse(xmlText);
    if (!document.Ok()) {
        Engine::Log::Error("Localization resource \"" + resource + "\" is not valid XML (" + document.Error().ToString() +
                           "); every text will be empty");
        return;
    }
    const Engine::XmlElement& root = document.Root();
    if (root.Children().empty()) return;
    // The first entry alone defines the columns: an attribute named like a supported code is a
    // language, the others are key parts in this order. An attribute that appears only in later
    // entries gets into neither list.
    for (const Engine::XmlAttribute& attribute : root.Children().front().Attributes()) {
        if (IsLanguageCode(attribute.name)) languageCodes.push_back(attribute.name);
        else extraKeys.push_back(attribute.name);
    }
    const std::string& code =
        language.empty() || !std::count(languageCodes.begin(), languageCodes.end(), language) ? std::string(DEFAULT_LANGUAGE_CODE)
                                                                                             : language;
    // Counting first lets both containers reserve once; the count may exceed what is stored, since
    // duplicates are skipped below.
    size_t selected = 0;
    for (const Engine::XmlElement& element : root.Children())
        if (element.FindAttribute(code)) ++selected;
    _entries.reserve(selected);
    dictionary.reserve(selected);
    for (const Engine::XmlElement& element : root.Children()) {
        const Engine::XmlAttribute* textAttribute = element.FindAttribute(code);
        // An entry without the chosen code's attribute is left out whole, even if it has an "EN"
        // text. Only an attribute that is present but empty falls back to English further down.
        if (!textAttribute) continue;
        std::vector<std::string> parts;
        parts.reserve(1 + extraKeys.size());
        parts.push_back(element.Name());
        // The order of extraKeys fixes the order of the parts, and a lookup must pass its further
        // keys in that order. With extraKeys {"form", "case"}, an entry Day with form="2" and no
        // case gets the key {"Day", "2", ""}.
        for (const std::string& extra : extraKeys) {
            // Every entry should carry every extra key; a missing one reads as the empty part.
            const Engine::XmlAttribute* part = element.FindAttribute(extra);
            parts.push_back(part ? part->rawValue : std::string());
        }
        Key key(std::move(parts));
        if (dictionary.count(key)) {
            Engine::Log::Warning("The localization dictionary has a duplicate key; the later entry is skipped: " + key.ToString());
            continue;
        }
        std::string entryText = textAttribute->rawValue;
        if (entryText.empty())
            if (const Engine::XmlAttribute* english = element.FindAttribute(DEFAULT_LANGUAGE_CODE))
                entryText = english->rawValue;
        // The current size is the index the next push_back will fill, so this line must come
        // first; it also copies the key before the next line moves it away.
        dictionary.emplace(key, _entries.size());
        _entries.push_back({std::move(key), std::move(entryText)});
    }
}

std::string QTextSource::TextOf(const Key& key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        Engine::Log::Error("Localization key not found: " + key.ToString());
        return {};
    }
    return _entries[found->second].text;
}

std::string QTextSource::GetLocalText(const std::string& key) {
    Init();
    // A key of one part matches only when the resource has no extra keys, because Build gives
    // every stored key a part for each of them.
    _lookupKey.AssignSingle(key);
    return TextOf(_lookupKey);
}

std::string QTextSource::GetLocalText(const std::string& key, const std::vector<std::string>& moreKeys) {
    Init();
    _lookupKey.Assign(key, moreKeys);
    return TextOf(_lookupKey);
}

std::string QTextSource::GetLocalText(const Key& key) {
    Init();
    return TextOf(key);
}

std::string QTextSource::GetLocalText(int index) {
    Init();
    // Testing before the cast keeps a negative index from turning into a huge unsigned one.
    if (index < 0 || index >= KeysTotal()) return {};
    return _entries[static_cast<size_t>(index)].text;
}

void QTextSource::ChangeLanguage(const std::string& other) {
    // Before the first build the resource's codes are not known yet; the supported set stands in.
    bool known = inited ? std::count(languageCodes.begin(), languageCodes.end(), other) > 0 : IsLanguageCode(other);
    if (!known) Engine::Log::Warning("Unknown language '" + other + "'; the default language is used");
    // An explicit choice outlives later rebuilds; otherwise the next Init would take the system
    // language again and the switch would silently do nothing.
    runtimeLanguageDefinition = false;
    language = other;
    // Cleared so that Init builds again; it then replaces a code the resource does not have by the
    // default.
    inited = false;
    Init();
}

}  // namespace QTools
