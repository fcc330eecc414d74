/*
 * Picks, creates and syncs the folder an application keeps its files in. DefaultPath only works
 * out a location from the platform and environment; the folder itself is made by EnsureExists,
 * which FilePath calls before it returns a path. SyncToDisk has an effect only under Emscripten,
 * where files live in memory until they are copied to IndexedDB.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {
// Limits a name to a single path component, since callers append it to a folder. Two dots are
// refused anywhere, so "a..b" fails too.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}
}  // namespace

// Trailing slashes are cut because FilePath adds its own: "data//" becomes "data". A lone "/" is
// kept, as cutting it would leave an empty path.
DataFolder::DataFolder(std::string path) : _path(std::move(path)) {
    if (_path.empty()) throw std::logic_error("DataFolder needs a path: pass DataFolder::DefaultPath(appName) or a test folder");
    while (_path.size() > 1 && _path.back() == '/') _path.pop_back();
}

std::string DataFolder::DefaultPath(const std::string& appName) {
    if (!IsPlainFileName(appName))
        throw std::invalid_argument("DataFolder::DefaultPath: the app name '" + appName + "' must be a plain folder name");
#ifdef __EMSCRIPTEN__
    return "/persistent/" + appName;
#else
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appName;
    // An empty or relative HOME is passed over like an unset one, which leads to the temporary
    // folder.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
    std::error_code ec;
    const std::string fallback = (std::filesystem::temp_directory_path(ec) / appName).string();
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping data in " + fallback);
    return fallback;
#endif
}

bool DataFolder::EnsureExists() const {
    // Only success is remembered, so after a failure the next call tries again. Once set, the flag
    // also means that a folder deleted later is not recreated through this object.
    if (_ensured) return true;
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
    if (ec || !std::filesystem::is_directory(_path, ec)) {
        Log::Error("Cannot create the data folder " + _path + ": " + (ec ? ec.message() : std::string("not a folder")));
        return false;
    }
    _ensured = true;
    return true;
}

std::string DataFolder::FilePath(const std::string& name) const {
    if (!IsPlainFileName(name))
        throw std::invalid_argument("DataFolder::FilePath: '" + name + "' is not a plain file name (no separators, no \"..\")");
    // The result is not checked: if the folder cannot be made, that is logged and the path is
    // returned all the same.
    EnsureExists();
    return _path + "/" + name;
}

void DataFolder::SyncToDisk() {
#ifdef __EMSCRIPTEN__
    // One sync at a time: a request made while one is in flight is folded into a single rerun.
    EM_ASM({
        var state = Module.popboardSync || (Module.popboardSync = {busy: false, again: false});
        if (typeof IDBFS === 'undefined' || typeof FS === 'undefined' || !FS.syncfs) return;
        if (state.busy) { state.again = true; return; }
        var run = function() {
            state.busy = true;
            // Cleared before the sync starts, so that a request arriving while it runs sets the
            // flag anew. Clearing it in the callback before the test there would lose that
            // request.
            state.again = false;
            // The argument false copies from memory to the persistent store; true would load the
            // other way.
            FS.syncfs(false, function(err) {
                state.busy = false;
                if (err) console.warn('PopBoard: saving to IndexedDB failed: ' + err);
                // This runs after an error too, but a failed sync is repeated only if another
                // request came in meanwhile.
                if (state.again) run();
            });
        };
        run();
    });
#endif
}

}  // namespace Engine
