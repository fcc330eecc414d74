#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace Engine {

// Turns UTF-8 text into styled characters. Rich text honours the tags the game writes:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <#RRGGBB> (also with alpha) and </color> (nesting), inline
// sprites <sprite index=N> (or <sprite=N>), and links <link=ID>...</link> whose ids are collected
// in order of appearance. Values may be quoted. A tag that is malformed or unknown, or a closing
// tag with nothing open, is shown as the text it is; tags left open end with the text. Bytes
// that are not UTF-8 become U+FFFD.
class RichText {
public:
    struct Parsed {
        std::vector<StyledChar> chars;
        std::vector<std::string> linkIds;
    };

    static void Parse(std::string_view text, Parsed& out);
    // The text as it stands, tags included.
    static void Plain(std::string_view text, Parsed& out);

    // Decodes one UTF-8 character at `at`, moving past it; U+FFFD for a malformed sequence.
    static char32_t DecodeUtf8(std::string_view text, size_t& at);
    static void AppendUtf8(char32_t codePoint, std::string& out);
};

}  // namespace Engine
