/*
 * Reads UTF-8 text one character at a time and gives each the colour and link in force at that
 * point. Parse keeps a stack for each of the two: an opening tag pushes, a closing tag pops, and
 * the top entry styles what follows. A tag that cannot be used falls through to the plain path and
 * is read as ordinary characters. Parse and Plain share DecodeUtf8, which moves forward on each
 * call, even over bad bytes, so their loops end.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace Engine {

namespace {

// Tags are short; a '<' without a '>' this close is text, which also keeps parsing linear.
constexpr size_t kMaxTagLength = 128;
// Limits each of the two stacks; an opening tag beyond this depth is shown as text.
constexpr size_t kMaxNesting = 64;
constexpr char32_t kReplacement = 0xFFFD;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view value, Color& out) {
    // The length check guarantees that value[0] and both digits of each pair exist.
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return false;
    // Alpha stays 1 when the value has six digits: "#FF8000" gives 1, 128/255 = 0.502, 0 and alpha
    // 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string_view Unquote(std::string_view value) {
    // Both ends must carry the same quote mark; a lone or mismatched one stays part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool ParseIndex(std::string_view value, int& out) {
    value = Unquote(value);
    // Six digits at most, so n cannot pass 999999 and the int cannot overflow. Signs and spaces
    // are refused below.
    if (value.empty() || value.size() > 6) return false;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

char32_t RichText::DecodeUtf8(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` must be inside the text; both callers here check that before each call.
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the sequence length and its low bits begin the value. A stray
    // continuation byte matches none of these and is replaced on its own.
    if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07;
    else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text costs one byte per call, so a final E3 81 gives
    // two replacement characters.
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Moving past the lead alone keeps a good character that follows: C3 41 reads as
            // U+FFFD and then 'A'.
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for instance, decodes to 0, which is below the two-byte minimum of 0x80.
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<size_t>(length);
    return cp;
}

void RichText::AppendUtf8(char32_t cp, std::string& out) {
    // Values UTF-8 cannot carry are swapped first, so what is appended is well formed; 0xE9
    // becomes C3 A9.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void RichText::Plain(std::string_view text, Parsed& out) {
    out.chars.clear();
    out.linkIds.clear();
    for (size_t at = 0; at < text.size();) {
        StyledChar c;
        c.codePoint = DecodeUtf8(text, at);
        out.chars.push_back(c);
    }
}

void RichText::Parse(std::string_view text, Parsed& out) {
    out.chars.clear();
    out.linkIds.clear();
    // The top of each stack is the style in force. links holds indices into out.linkIds, with the
    // innermost link winning and the outer one resuming once it closes.
    std::vector<Color> colors;
    std::vector<int> links;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            // close counts from the '<', so the body is close - 1 bytes long and the whole tag
            // close + 1. For "<#FF0000>" close is 8 and the body 7 bytes.
            const size_t close = text.substr(at, kMaxTagLength).find('>');
            if (close != std::string_view::npos) {
                const std::string_view body = text.substr(at + 1, close - 1);
                bool taken = true;
                Color color;
                int index = 0;
                if (body == "/color") {
                    // A closing tag with nothing open is not taken, so its '<' goes to the plain
                    // path below and the rest follows as text.
                    if (colors.empty()) taken = false;
                    else colors.pop_back();
                } else if (body == "/link") {
                    if (links.empty()) taken = false;
                    else links.pop_back();
                } else if (StartsWith(body, "color=") && ParseHexColor(Unquote(body.substr(6)), color) && colors.size() < kMaxNesting) {
                    colors.push_back(color);
                } else if (StartsWith(body, "#") && ParseHexColor(body, color) && colors.size() < kMaxNesting) {
                    colors.push_back(color);
                } else if ((StartsWith(body, "sprite index=") && ParseIndex(body.substr(13), index)) ||
                           (StartsWith(body, "sprite=") && ParseIndex(body.substr(7), index))) {
                    // A sprite takes one place in the character list, so it is coloured, linked
                    // and wrapped like a letter.
                    StyledChar c;
                    c.codePoint = StyledChar::kSpriteCodePoint;
                    c.spriteIndex = index;
                    if (!colors.empty()) c.color = colors.back(), c.hasColor = true;
                    c.linkIndex = links.empty() ? -1 : links.back();
                    out.chars.push_back(c);
                } else if (StartsWith(body, "link=") && !Unquote(body.substr(5)).empty() && links.size() < kMaxNesting) {
                    // Each opening tag adds its own entry, so two links with the same ID have
                    // different indices.
                    out.linkIds.emplace_back(Unquote(body.substr(5)));
                    links.push_back(static_cast<int>(out.linkIds.size()) - 1);
                } else {
                    taken = false;
                }
                if (taken) {
                    at += close + 1;
                    continue;
                }
            }
        }
        StyledChar c;
        c.codePoint = DecodeUtf8(text, at);
        if (!colors.empty()) c.color = colors.back(), c.hasColor = true;
        c.linkIndex = links.empty() ? -1 : links.back();
        out.chars.push_back(c);
    }
}

}  // namespace Engine
