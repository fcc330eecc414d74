// Feeds arbitrary bytes to the save-file decoder: it must reject or accept without crashing,
// and whatever it accepts must encode and decode to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/SaveFile.h"

using Common::BaseLogic::Managers::DataSystem::GameData;
using Common::BaseLogic::Managers::DataSystem::SaveFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameData read;
    std::string error;
    if (!SaveFile::Decode(text, read, error)) return 0;
    GameData again;
    if (!SaveFile::Decode(SaveFile::Encode(read), again, error)) std::abort();
    // Texts with invalid UTF-8 cannot come out of a decode, so the round trip is exact.
    if (!(again == read)) std::abort();
    return 0;
}
