#include "engine/storage/Settings.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {
constexpr int kMaxCorruptCopies = 1000;

nlohmann::json ToJsonValue(const Settings::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    return std::get<std::string>(value);
}
}  // namespace

Settings::Settings(std::string filePath) : _filePath(std::move(filePath)) {
    if (_filePath.empty()) throw std::logic_error("Settings needs a file path: use DataFolder::FilePath(\"settings.json\")");
    Load();
}

void Settings::Load() {
    if (!AtomicFile::Exists(_filePath)) return;
    const auto text = AtomicFile::Read(_filePath);
    if (!text) {
        SetAside("it cannot be read");
        return;
    }
    Values values;
    std::string error;
    if (!Parse(*text, values, error)) {
        SetAside(error);
        return;
    }
    _values = std::move(values);
}

void Settings::SetAside(const std::string& reason) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string aside = _filePath + ".corrupt-" + std::to_string(n);
        if (AtomicFile::Exists(aside)) continue;
        if (AtomicFile::Rename(_filePath, aside)) {
            Log::Error("Stored settings " + _filePath + " are unusable (" + reason + "): kept them as " + aside + " and started empty");
        } else {
            Log::Error("Stored settings " + _filePath + " are unusable (" + reason + ") and could not be moved aside: started empty");
        }
        return;
    }
    Log::Error("Stored settings " + _filePath + " are unusable (" + reason + "); too many earlier copies to keep this one: started empty");
}

bool Settings::Parse(std::string_view text, Values& out, std::string& error) {
    out.clear();
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = text.empty() ? "the file is empty" : "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the top level is not an object";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT_MAX)) {
                error = "'" + key + "' is out of the int range";
                return false;
            }
            out.emplace(key, static_cast<int>(v));
        } else if (value.is_number_integer()) {
            const auto v = value.get<int64_t>();
            if (v < INT_MIN || v > INT_MAX) {
                error = "'" + key + "' is out of the int range";
                return false;
            }
            out.emplace(key, static_cast<int>(v));
        } else if (value.is_number_float()) {
            const double v = value.get<double>();
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
                error = "'" + key + "' is out of the float range";
                return false;
            }
            out.emplace(key, static_cast<float>(v));
        } else if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else {
            error = "'" + key + "' holds a " + value.type_name() + ", not an int, float or string";
            return false;
        }
    }
    return true;
}

std::string Settings::Serialize(const Values& values) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) root[key] = ToJsonValue(value);
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Settings::HasKey(const std::string& key) const { return _values.find(key) != _values.end(); }

int Settings::GetInt(const std::string& key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    _values.insert_or_assign(key, value);
    _dirty = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value))
        throw std::logic_error("Settings::SetFloat(\"" + key + "\"): the value must be finite; clamp or validate it first");
    _values.insert_or_assign(key, value);
    _dirty = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    _values.insert_or_assign(key, value);
    _dirty = true;
}

void Settings::DeleteKey(const std::string& key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Settings::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

bool Settings::Flush() {
    if (!_dirty) return true;
    if (!AtomicFile::Write(_filePath, Serialize(_values))) return false;
    _dirty = false;
    return true;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

nlohmann::json Settings::ToJson() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : _values) root[key] = ToJsonValue(value);
    return root;
}

}  // namespace Engine
