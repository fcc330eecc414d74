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
    // padding). Line breaks anywhere (other tools wrap Base64 at 64 or 76 columns, with LF or
    // CRLF) and whitespace around the text are ignored; a space or tab inside it is not.
    static std::optional<std::string> Decode(std::string_view base64);
};

}  // namespace Common::BaseLogic::Managers::DataSystem
