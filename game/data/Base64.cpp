/*
 * Turns bytes into Base64 text and back without keeping any state between calls. Encoding walks
 * the input in groups of three bytes, each becoming four characters of six bits, and pads a short
 * last group with "=". Decoding looks characters up in a reverse table built at compile time from
 * the same alphabet, so the two directions cannot drift apart. It strips surrounding whitespace
 * and line breaks first, then refuses any text the encoder would not have produced.
 */
#include "game/data/Base64.h"

#include <array>
#include <cstdint>

namespace Common::BaseLogic::Managers::DataSystem {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// All 256 byte values get an entry, so a char cast to uint8_t is a valid index; -1 marks a
// character outside the alphabet.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
}  // namespace

std::string Base64::Encode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8) | uint8_t(text[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = text.size() - i;
    if (rest == 1) {
        // One byte left gives 8 bits, spread over two characters: "M" is 77, so 77 >> 2 = 19 is
        // "T", the low two bits shifted up give 16, "Q", and the result is "TQ==".
        const uint32_t v = uint32_t(uint8_t(text[i])) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t v = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Declared outside the block because text becomes a view into it and is read until the end.
    std::string unwrapped;
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        unwrapped.reserve(text.size());
        for (char c : text)
            if (c != '\r' && c != '\n') unwrapped += c;
        text = unwrapped;
    }
    const std::string_view base64 = text;
    if (base64.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(base64.size() / 4 * 3);
    for (size_t i = 0; i < base64.size(); i += 4) {
        const bool last = i + 4 == base64.size();
        int pad = 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = base64[i + k];
            if (c == '=') {
                // Padding only at the end of the last quantum, at most two.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                // The shift keeps the real bits in their place within the 24, as if the padding
                // were zeros.
                v <<= 6;
                continue;
            }
            if (pad) return std::nullopt;
            const int8_t d = kReverse[static_cast<uint8_t>(c)];
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        // Canonical form: the bits under the padding are zero.
        if (pad == 1 && (v & 0xFF) != 0) return std::nullopt;
        // "TQ==" passes, while "TR==" leaves 0x1000 in the low 16 bits and is refused, although
        // both would give "M".
        if (pad == 2 && (v & 0xFFFF) != 0) return std::nullopt;
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace Common::BaseLogic::Managers::DataSystem
