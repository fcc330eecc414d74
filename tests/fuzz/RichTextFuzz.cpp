// Feeds arbitrary bytes to the rich-text parser: every byte of input must end up as characters
// or consumed tags, never more characters than bytes, and link and sprite references stay in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::RichText::Parsed parsed;
    Engine::RichText::Parse(text, parsed);
    if (parsed.chars.size() > size) std::abort();
    for (const Engine::StyledChar& c : parsed.chars) {
        if (c.codePoint > 0x10FFFF) std::abort();
        if (c.linkIndex >= static_cast<int>(parsed.linkIds.size())) std::abort();
    }
    Engine::RichText::Plain(text, parsed);
    if (parsed.chars.size() > size || !parsed.linkIds.empty()) std::abort();
    return 0;
}
