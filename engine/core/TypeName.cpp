/*
 * Parses a small subset of Itanium-mangled class names into "A::B" form. Readable reads
 * length-prefixed identifiers one after another through ReadIdentifier and returns its input as
 * soon as something does not fit; ShortOf then cuts the result after its last "::".
 */
#include "engine/core/TypeName.h"

#include <cctype>

namespace Engine {

namespace {

// Reads one "<length><identifier>" at `at`, moving past it; false when there is none.
bool ReadIdentifier(std::string_view text, size_t& at, std::string_view& identifier) {
    size_t length = 0;
    size_t digits = 0;
    while (at + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + digits]))) {
        length = length * 10 + static_cast<size_t>(text[at + digits] - '0');
        // Refusing here also keeps length from overflowing on a long run of digits.
        if (length > text.size()) return false;
        ++digits;
    }
    if (digits == 0 || length == 0 || (digits > 1 && text[at] == '0')) return false;
    if (at + digits + length > text.size()) return false;
    identifier = text.substr(at + digits, length);
    // The position moves only on success: "3Foo" read at 0 gives Foo and leaves it at 4.
    at += digits + length;
    return true;
}

}  // namespace

std::string TypeName::Readable(std::string_view mangled) {
    const std::string unchanged(mangled);
    size_t at = 0;
    std::string out;
    std::string_view identifier;
    if (mangled.empty()) return unchanged;
    if (mangled.front() != 'N') {
        // The identifier must use up the whole text, so "3Foob" comes back unchanged.
        if (!ReadIdentifier(mangled, at, identifier) || at != mangled.size()) return unchanged;
        return std::string(identifier);
    }
    at = 1;
    if (mangled.substr(at, 2) == "St") {
        out = "std";
        at += 2;
    }
    // For "N3Foo3BarE" the position goes 1, 5, 9 and stops on the 'E', the last of 10 characters,
    // giving "Foo::Bar".
    while (at < mangled.size() && mangled[at] != 'E') {
        if (!ReadIdentifier(mangled, at, identifier)) return unchanged;
        if (!out.empty()) out += "::";
        out += identifier == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : identifier;
    }
    // Exactly one closing 'E', at the end, after at least one name.
    if (at + 1 != mangled.size() || out.empty() || out == "std") return unchanged;
    return out;
}

std::string TypeName::ShortOf(const std::type_info& type) {
    const std::string full = Of(type);
    const size_t cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Engine
