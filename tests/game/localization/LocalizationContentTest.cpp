// The shipped dictionary against the code: every key the game uses exists in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/XmlDocument.h"

namespace {

namespace fs = std::filesystem;
const char* const kLanguages[] = {"EN", "RU", "CN", "JP", "DE", "PT"};

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// Entry name -> language -> text as written.
using Texts = std::map<std::string, std::map<std::string, std::string>>;

Texts LoadShipped() {
    Engine::XmlDocument doc = Engine::XmlDocument::Parse(ReadFile(fs::path(POPBOARD_CONTENT_DIR) / "Localization.xml"));
    EXPECT_TRUE(doc.Ok()) << doc.Error().ToString();
    Texts texts;
    if (!doc.Ok()) return texts;
    for (const Engine::XmlElement& entry : doc.Root().Children()) {
        EXPECT_FALSE(texts.count(entry.Name())) << "duplicate entry " << entry.Name();
        auto& languages = texts[entry.Name()];
        for (const Engine::XmlAttribute& attribute : entry.Attributes()) languages[attribute.name] = attribute.rawValue;
    }
    return texts;
}

// Keys the game's code and configuration name: GetLocalText("literal"), key fields with a
// literal default (`_keyTitle = "..."`, `keyConnect = "..."`), key fields of the JSON configs,
// the manifest, and the opponent name table.
std::set<std::string> UsedKeys() {
    std::set<std::string> keys;
    const std::regex call(R"(GetLocalText\s*\(\s*"([^"]+)\")");
    const std::regex field(R"(\b_?[kK]ey[A-Za-z0-9_]*\s*(?:=|\{)\s*"([^"]+)\")");
    const std::regex json(R"re("_?[A-Za-z]*[kK]ey[A-Za-z0-9_]*"\s*:\s*"([^"]+)")re");
    auto collect = [&](const std::string& text, const std::regex& pattern) {
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) keys.insert((*it)[1]);
    };
    for (const auto& file : fs::recursive_directory_iterator(fs::path(POPBOARD_SOURCE_DIR) / "game")) {
        const std::string extension = file.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string text = ReadFile(file.path());
        collect(text, call);
        collect(text, field);
    }
    const fs::path configs = fs::path(POPBOARD_CONTENT_DIR) / "config";
    if (fs::exists(configs))
        for (const auto& file : fs::recursive_directory_iterator(configs))
            if (file.path().extension() == ".json") collect(ReadFile(file.path()), json);
    std::istringstream manifest(ReadFile(fs::path(POPBOARD_SOURCE_DIR) / "tests/game/localization/LocalizationKeyManifest.txt"));
    for (std::string line; std::getline(manifest, line);) {
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') keys.insert(line);
    }
    for (int i = 0; i <= 506; ++i) keys.insert("nick_" + std::to_string(i));
    // The leaderboard's identifiers in the games service are no texts, whatever their field names.
    for (const char* identifier : {"pbMainBoardAll01", "fidget_leaderbord"}) keys.erase(identifier);
    // Format fields in code ("nick_{0}") are families covered above, not keys.
    for (auto it = keys.begin(); it != keys.end();) it = it->find('{') != std::string::npos ? keys.erase(it) : std::next(it);
    return keys;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
}

TEST(LocalizationContentTest, EveryUsedKeyHasAllSixLanguages) {
    const Texts texts = LoadShipped();
    const std::set<std::string> used = UsedKeys();
    ASSERT_GT(used.size(), 500u);  // the manifest and the name table were read
    for (const std::string& key : used) {
        auto entry = texts.find(key);
        if (entry == texts.end()) {
            ADD_FAILURE() << "content/Localization.xml has no entry " << key;
            continue;
        }
        for (const char* language : kLanguages) {
            auto text = entry->second.find(language);
            EXPECT_TRUE(text != entry->second.end() && !text->second.empty()) << key << " has no " << language << " text";
        }
    }
}

TEST(LocalizationContentTest, TextsAreCompleteAndShowAsWritten) {
    const Texts texts = LoadShipped();
    ASSERT_FALSE(texts.empty());
    // The first entry decides the language codes: it must carry exactly the six.
    Engine::XmlDocument doc = Engine::XmlDocument::Parse(ReadFile(fs::path(POPBOARD_CONTENT_DIR) / "Localization.xml"));
    ASSERT_TRUE(doc.Ok());
    ASSERT_EQ(doc.Root().Children().front().Attributes().size(), 6u);
    for (const auto& [key, languages] : texts) {
        const std::set<std::string> english = Placeholders(languages.count("EN") ? languages.at("EN") : "");
        for (const char* language : kLanguages) {
            auto text = languages.find(language);
            if (text == languages.end() || text->second.empty()) {
                ADD_FAILURE() << key << " has no " << language << " text";
                continue;
            }
            // Texts reach labels as written, so a reference would show literally.
            EXPECT_EQ(text->second.find('&'), std::string::npos) << key << "/" << language;
            EXPECT_EQ(Placeholders(text->second), english) << key << "/" << language << " placeholders differ from EN";
        }
    }
}

}  // namespace
