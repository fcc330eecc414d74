#pragma once
#include <map>
#include <string>

namespace Engine {

// The stored-settings key-value store: ints, floats and strings by key, kept in one file in
// the data folder. Setters mark the store dirty; Flush writes it atomically (the frame loop
// flushes at its safe point, and on pause and quit). A corrupt file logs one line and starts
// empty, keeping the bad file aside.
class Settings {
public:
    explicit Settings(std::string filePath);
    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool IsDirty() const { return _dirty; }
    bool Flush();

private:
    std::string _filePath;
    bool _dirty = false;
};

}  // namespace Engine
