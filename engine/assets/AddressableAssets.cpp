/*
 * Turns addresses into files below the content folder and hands out counted handles to their
 * loaded content. A load looks in _assets first; on a miss it goes through the catalogue to a
 * path, the file's text and, for .json, a checked parse, and then keeps the result there. Each
 * successful load also takes a slot, whose index and generation identify the handle, and raises
 * the asset's handle count. Release checks the handle against its slot, frees the slot and drops
 * the asset at count zero. The catalogue is built by the first lookup that needs it and then kept
 * until RefreshCatalogue.
 */
#include "engine/assets/AddressableAssets.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Static storage, because Json() and Text() return references and need something to refer to when
// a handle has no asset.
const nlohmann::json kNoJson;
const std::string kNoText;

// Regular files below `folder` (all levels when `recursive`), sorted so duplicates resolve the
// same way on every machine.
std::vector<fs::path> FilesIn(const fs::path& folder, bool recursive, const char* extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that is absent or cannot be examined gives an empty list; the error_code overloads
    // keep the walk from throwing.
    if (!fs::is_directory(folder, ec)) return files;
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) return;
        if (extension && entry.path().extension() != extension) return;
        files.push_back(entry.path());
    };
    if (recursive) {
        // Stepping with increment(ec) instead of ++ makes an error end the walk, and the files
        // found up to then are kept.
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            consider(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) consider(*it);
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

const std::string& AssetHandle::Text() const { return asset ? asset->text : kNoText; }
const nlohmann::json& AssetHandle::Json() const { return asset && asset->isJson ? asset->json : kNoJson; }

AddressableAssets::AddressableAssets(std::string contentDir) : _contentDir(std::move(contentDir)) {
    // Takes up index 0, so that id 0 can mean a failed load and live handles start at 1.
    _slots.emplace_back();
}

// Loaded assets are left alone: an address still held in _assets keeps giving its old content
// until its last handle is released.
void AddressableAssets::RefreshCatalogue() {
    _catalogueBuilt = false;
    EnsureCatalogue();
}

void AddressableAssets::EnsureCatalogue() {
    if (_catalogueBuilt) return;
    // Set before the scan, so a missing folder is logged once per build and later lookups simply
    // find an empty catalogue.
    _catalogueBuilt = true;
    _catalogue.clear();
    const fs::path root(_contentDir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Error("Content folder " + _contentDir + " is missing: no addressable assets");
        return;
    }
    auto add = [&](const fs::path& file) {
        const std::string address = file.stem().string();
        // emplace leaves an existing entry as it is, which is what makes the first file win.
        // stem() drops the last extension only: "a.b.json" has the address "a.b".
        const auto [it, inserted] = _catalogue.emplace(address, file.string());
        // Subfolders only group the files; the address is the base name alone, so two files of one
        // name anywhere below screens/ are a content mistake.
        if (!inserted)
            Log::Error("Address '" + address + "' names both " + it->second + " and " + file.string() +
                       ": rename or remove one (addresses are base names, whatever the subfolder); using the first");
    };
    // The order matters: a file below screens/ wins over a config file of the same base name.
    for (const auto& file : FilesIn(root / "screens", true, nullptr)) add(file);
    for (const auto& file : FilesIn(root / "config", false, ".json")) add(file);
}

std::vector<std::string> AddressableAssets::Addresses() {
    EnsureCatalogue();
    std::vector<std::string> out;
    out.reserve(_catalogue.size());
    for (const auto& entry : _catalogue) out.push_back(entry.first);
    return out;
}

AssetLocation AddressableAssets::Locate(const std::string& address) {
    EnsureCatalogue();
    AssetLocation location;
    location.address = address;
    const auto it = _catalogue.find(address);
    if (it == _catalogue.end()) location.error = "no asset has the address '" + address + "'";
    else location.path = it->second;
    return location;
}

// The address is taken by value so that the coroutine's frame owns it across the co_await; a
// reference could outlive the caller's string.
Task<AssetLocation> AddressableAssets::LocateAsync(std::string address) {
    co_await NextFrame();
    co_return Locate(address);
}

Task<AssetHandle> AddressableAssets::LoadAsync(std::string address) {
    co_await NextFrame();
    co_return Load(address);
}

// The handle keeps id 0 and takes no slot, so it is not counted and Release ignores it.
AssetHandle AddressableAssets::Fail(const std::string& address, const std::string& error) {
    Log::Error("Cannot load asset '" + address + "': " + error);
    AssetHandle handle;
    handle.address = address;
    handle.error = error;
    return handle;
}

// Every failure returns before anything is cached or counted, so the next load of that address
// tries the file again.
AssetHandle AddressableAssets::Load(const std::string& address) {
    auto cached = _assets.find(address);
    if (cached == _assets.end()) {
        const AssetLocation location = Locate(address);
        if (!location.IsValid()) return Fail(address, location.error);
        auto text = Resources::ReadContentFile(location.path);
        if (!text) return Fail(address, location.path + " cannot be read");
        auto asset = std::make_shared<LoadedAsset>();
        asset->address = address;
        asset->path = location.path;
        asset->text = std::move(*text);
        if (fs::path(location.path).extension() == ".json") {
            std::string error;
            asset->json = ContentJson::Parse(asset->text, error);
            if (asset->json.is_discarded()) return Fail(address, location.path + " is " + error);
            asset->isJson = true;
        }
        // The count starts at 0 and is raised below, on the path that cached assets take too.
        cached = _assets.emplace(address, Entry{std::move(asset), 0}).first;
    }

    uint32_t index;
    // A freed slot already has a raised generation. Slot 1 released at generation 1 comes back as
    // id 1, generation 2, so the old handle no longer passes IsValid.
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // Taken only after the emplace_back above, which may move the slots.
    Slot& slot = _slots[index];
    slot.active = true;
    slot.address = address;
    ++cached->second.handles;
    ++_liveHandles;

    AssetHandle handle;
    handle.id = index;
    handle.generation = slot.generation;
    handle.address = address;
    handle.asset = cached->second.asset;
    return handle;
}

bool AddressableAssets::IsValid(const AssetHandle& handle) const {
    if (handle.id == 0 || handle.id >= _slots.size()) return false;
    const Slot& slot = _slots[handle.id];
    return slot.active && slot.generation == handle.generation;
}

void AddressableAssets::Release(const AssetHandle& handle) {
    if (handle.id == 0) return;
    if (!IsValid(handle))
        throw std::logic_error("AddressableAssets::Release: the handle for '" + handle.address +
                               "' was already released (or belongs to another service); release each handle once");
    Slot& slot = _slots[handle.id];
    slot.active = false;
    ++slot.generation;
    --_liveHandles;
    _freeSlots.push_back(handle.id);
    const auto it = _assets.find(slot.address);
    // Only the service's reference goes here; a handle that still holds the shared_ptr keeps the
    // content alive.
    if (it != _assets.end() && --it->second.handles == 0) _assets.erase(it);
    // Cleared last, since the lookup above needs it.
    slot.address.clear();
}

}  // namespace Engine
