// Feeds arbitrary bytes to the save-file decoders: they must reject or accept without crashing,
// whatever the strict one accepts must encode and decode to the same record, and whatever the
// repairing one makes of a document must be a record the strict one takes back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/SaveFile.h"

using Common::BaseLogic::Managers::DataSystem::GameData;
using Common::BaseLogic::Managers::DataSystem::SaveFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameData read;
    std::string error;
    std::vector<SaveFile::Repair> repairs;
    GameData repaired;
    if (SaveFile::DecodeRepairing(text, repaired, repairs, error)) {
        GameData whole;
        if (!SaveFile::Decode(SaveFile::Encode(repaired), whole, error)) std::abort();
        if (!SaveFile::Normalize(repaired).empty()) std::abort();
    }
    if (!SaveFile::Decode(text, read, error)) return 0;
    if (!repairs.empty()) std::abort();  // strict acceptance means nothing needed repair
    GameData again;
    if (!SaveFile::Decode(SaveFile::Encode(read), again, error)) std::abort();
    // Texts with invalid UTF-8 cannot come out of a decode, so the round trip is exact.
    if (!(again == read)) std::abort();
    return 0;
}
