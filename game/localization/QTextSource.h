#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/localization/SystemLanguage.h"

namespace QTools {

// A dictionary of localized texts read from one XML text resource. Every entry holds its text in
// every language; only the current language is kept in memory. Lookups never fail: a missing key
// logs one error and yields the empty text, so a forgotten entry shows a blank label, not a crash.
class QTextSource : public Engine::Component {
public:
    // The lookup key: the entry name followed by the values of the resource's extra key attributes.
    class Key {
    public:
        Key() = default;
        explicit Key(std::string entryName);
        explicit Key(std::vector<std::string> parts);

        const std::vector<std::string>& Parts() const { return _allKeys; }
        std::vector<std::string> ToList() const { return _allKeys; }
        // "" for no parts, else "[first], second, third".
        std::string ToString() const;
        size_t Hash() const;

        // Reuses the key's storage: lookups through a scratch key allocate nothing once warm.
        void AssignSingle(const std::string& entryName);
        void Assign(const std::string& entryName, const std::vector<std::string>& moreKeys);

        friend bool operator==(const Key& a, const Key& b) { return a._allKeys == b._allKeys; }
        friend bool operator!=(const Key& a, const Key& b) { return !(a == b); }

        // Hash and equality together, for the dictionary.
        struct EqualityComparer {
            size_t operator()(const Key& key) const { return key.Hash(); }
            bool operator()(const Key& a, const Key& b) const { return a == b; }
        };

    private:
        std::vector<std::string> _allKeys;
    };

    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";

    QTextSource();

    // Builds the dictionary; a built one is kept unless `forced`.
    void Init(bool forced = false);

    std::string GetLocalText(const std::string& key);
    // The further strings are key parts (the values of extra key attributes), not format arguments.
    std::string GetLocalText(const std::string& key, const std::vector<std::string>& moreKeys);
    template <class... More>
    std::string GetLocalText(const std::string& key, const std::string& moreKey, const More&... moreKeys) {
        return GetLocalText(key, std::vector<std::string>{moreKey, std::string(moreKeys)...});
    }
    std::string GetLocalText(const Key& key);
    // The index-th entry in resource order; the empty text outside 0..KeysTotal()-1.
    std::string GetLocalText(int index);
    std::string GetLocalText(const char* key) { return GetLocalText(std::string(key)); }

    int KeysTotal() const { return static_cast<int>(_entries.size()); }

    // Switches to another language code and rebuilds; an unknown code logs and falls back to "EN".
    void ChangeLanguage(const std::string& other);

    bool IsInited() const { return inited; }
    const std::vector<std::string>& LanguageCodes() const { return languageCodes; }
    const std::vector<std::string>& ExtraKeys() const { return extraKeys; }
    const std::string& Language() const { return language; }

    // The language code of a system language, or "" when it has none.
    static std::string CodeOfSystemLanguage(SystemLanguage systemLanguage);
    static bool IsLanguageCode(const std::string& name);

    // Where the device's language comes from; tests and the web page set it. The default reads
    // the locale environment (LC_ALL, LC_MESSAGES, LANG; the web build fills LANG from the browser).
    static void SetSystemLanguageProvider(std::function<SystemLanguage()> provider);
    static SystemLanguage CurrentSystemLanguage();

    // Authored settings.
    std::string resource = "Localization";
    bool runtimeLanguageDefinition = true;
    // Current language code; read by the data manager at start.
    std::string language;

protected:
    std::map<SystemLanguage, std::string> _SystemLanguagesToCodes;
    std::vector<std::string> extraKeys;
    std::vector<std::string> languageCodes;
    bool inited = false;

private:
    struct Entry {
        Key key;
        std::string text;
    };
    // The text resource by name; switched to the engine's resources once they exist.
    static std::optional<std::string> LoadResourceText(const std::string& name);
    void Build(const std::string& xmlText);
    std::string TextOf(const Key& key);

    // `dictionary` of the design: insertion-ordered entries plus a hash index over their keys.
    std::vector<Entry> _entries;
    std::unordered_map<Key, size_t, Key::EqualityComparer, Key::EqualityComparer> dictionary;
    Key _lookupKey;
    std::vector<std::string> _noMoreKeys;
};

}  // namespace QTools
