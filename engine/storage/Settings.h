#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// The stored-settings key-value store: ints, floats and strings by key, kept in one JSON file
// in the data folder and loaded at construction. Setters mark the store dirty; Flush writes it
// atomically (the frame loop flushes at its safe point, and on pause and quit). A file that
// cannot be read or parsed, or holds anything but ints, floats and strings, logs one line, is
// moved aside as "<file>.corrupt-<n>" and the store starts empty.
//
// Each key keeps the type it was last set with, across reloads too. Reading a key as another
// type: GetFloat of an int key gives the int's value; the lossy readings (GetInt of a float key,
// numbers as strings and strings as numbers) give the default.
class Settings {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    explicit Settings(std::string filePath);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    // NaN and infinities have no JSON form and would spoil the whole file: std::logic_error.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const { return _dirty; }
    // Writes the store when dirty; false (still dirty, one log line) when the write fails.
    bool Flush();

    // Every key, in sorted order.
    std::vector<std::string> Keys() const;
    // The store as one JSON object, for the console.
    nlohmann::json ToJson() const;
    const std::string& FilePath() const { return _filePath; }

    // Reads the text of a settings file without touching the disk: false with the reason when it
    // is not one JSON object whose values are 32-bit ints, finite floats and strings.
    static bool Parse(std::string_view text, Values& out, std::string& error);
    // The file text of `values`; never throws (invalid UTF-8 in a string is written as U+FFFD).
    static std::string Serialize(const Values& values);

private:
    void Load();
    void SetAside(const std::string& reason);

    std::string _filePath;
    Values _values;
    bool _dirty = false;
};

}  // namespace Engine
