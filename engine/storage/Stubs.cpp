// Placeholder bodies until the storage module lands.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

namespace Engine {
DataFolder::DataFolder(std::string path) : _path(std::move(path)) {}
std::string DataFolder::DefaultPath(const std::string& appName) { return "/tmp/" + appName; }
std::string DataFolder::FilePath(const std::string& name) const { return _path + "/" + name; }
bool AtomicFile::Write(const std::string&, std::string_view) { return false; }
std::optional<std::string> AtomicFile::Read(const std::string&) { return std::nullopt; }
bool AtomicFile::Exists(const std::string&) { return false; }
bool AtomicFile::Remove(const std::string&) { return false; }
bool AtomicFile::Rename(const std::string&, const std::string&) { return false; }
Settings::Settings(std::string filePath) : _filePath(std::move(filePath)) {}
bool Settings::HasKey(const std::string&) const { return false; }
int Settings::GetInt(const std::string&, int d) const { return d; }
float Settings::GetFloat(const std::string&, float d) const { return d; }
std::string Settings::GetString(const std::string&, const std::string& d) const { return d; }
void Settings::SetInt(const std::string&, int) {}
void Settings::SetFloat(const std::string&, float) {}
void Settings::SetString(const std::string&, const std::string&) {}
void Settings::DeleteKey(const std::string&) {}
void Settings::DeleteAll() {}
bool Settings::Flush() { return true; }
}  // namespace Engine
