#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Common::BaseLogic::Managers::DataSystem {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) of UTF-8 text: how the save
// file stores its JSON. The text is only encoded, not protected.
class Base64 {
public:
    static std::string Encode(std::string_view text);
    // The decoded bytes; nullopt for anything but canonical Base64 (wrong characters, length or
    // padding). Surrounding whitespace, such as a final line break, is ignored.
    static std::optional<std::string> Decode(std::string_view base64);
};

}  // namespace Common::BaseLogic::Managers::DataSystem
