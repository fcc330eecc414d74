// Feeds arbitrary bytes to the stored-settings reader. Whatever it accepts must write back to a
// text that reads again to the same values, so a load followed by a flush never changes or loses
// a setting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Settings::Values values;
    std::string error;
    if (!Engine::Settings::Parse(text, values, error)) {
        if (error.empty()) std::abort();  // a rejection always says why
        return 0;
    }
    Engine::Settings::Values again;
    if (!Engine::Settings::Parse(Engine::Settings::Serialize(values), again, error)) std::abort();
    // The reader only accepts valid UTF-8, so the write-back has nothing to replace and must be exact.
    if (again != values) std::abort();
    return 0;
}
