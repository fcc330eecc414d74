#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Task.h"

namespace Engine {

// Where an address points: a file under the content folder, or an error.
struct AssetLocation {
    std::string address;
    std::string path;   // the file, empty when the address is unknown
    std::string error;  // why the address cannot be located, empty when valid
    bool IsValid() const { return error.empty(); }
};

// The content of one loaded asset, shared by every handle to it.
struct LoadedAsset {
    std::string address;
    std::string path;
    std::string text;
    bool isJson = false;
    nlohmann::json json;  // parsed content of a .json file, null otherwise
};

// One load of an address. A failed load has id 0, no asset and an error. The asset stays readable
// through this handle even after Release (it is shared), but the service forgets it once its
// last handle is released.
struct AssetHandle {
    uint32_t id = 0;
    uint32_t generation = 0;
    std::string address;
    std::string error;
    std::shared_ptr<const LoadedAsset> asset;

    bool Succeeded() const { return asset != nullptr; }
    const std::string& Text() const;
    bool IsJson() const { return asset && asset->isJson; }
    const nlohmann::json& Json() const;  // null when not JSON or failed
};

// Addressable assets over the content folder. The catalogue: every file under screens/, in any
// subfolder, is addressable by its base name ("ScreenMenu" -> screens/home/ScreenMenu.json), and so
// is every config/*.json; two files of one base name are logged as an error and the first in path
// order is used. Like a real asset service, lookups and loads finish on a later frame, so they are
// tasks to co_await from a routine; an unknown address gives an invalid location or a failed
// handle (with one log line), never an exception. Loading an address twice shares one asset; it
// is dropped when its last handle is released.
class AddressableAssets {
public:
    explicit AddressableAssets(std::string contentDir);

    Task<AssetLocation> LocateAsync(std::string address);
    Task<AssetHandle> LoadAsync(std::string address);
    // Ends one load. Releasing a failed handle does nothing; releasing one twice is a bug and
    // throws std::logic_error.
    void Release(const AssetHandle& handle);
    bool IsValid(const AssetHandle& handle) const;

    // Assets held in memory (distinct addresses with at least one live handle).
    size_t LoadedCount() const { return _assets.size(); }
    size_t HandleCount() const { return _liveHandles; }

    // Immediate lookup, and the catalogue's addresses in sorted order.
    AssetLocation Locate(const std::string& address);
    std::vector<std::string> Addresses();
    // Scans the content folder again (after content files were added or removed).
    void RefreshCatalogue();

private:
    struct Slot {
        uint32_t generation = 1;
        bool active = false;
        std::string address;
    };
    struct Entry {
        std::shared_ptr<const LoadedAsset> asset;
        int handles = 0;
    };
    AssetHandle Load(const std::string& address);
    AssetHandle Fail(const std::string& address, const std::string& error);
    void EnsureCatalogue();

    std::string _contentDir;
    bool _catalogueBuilt = false;
    std::map<std::string, std::string, std::less<>> _catalogue;  // address -> path
    std::map<std::string, Entry, std::less<>> _assets;           // address -> loaded asset
    std::vector<Slot> _slots;                                    // index 0 unused
    std::vector<uint32_t> _freeSlots;
    size_t _liveHandles = 0;
};

}  // namespace Engine
