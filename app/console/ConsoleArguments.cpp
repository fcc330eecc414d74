/*
 * Splits a console line into a command name and tokens, then turns tokens into checked values on
 * demand. Parse keeps the whole line beside the tokens, and each token's offset into it lets Rest
 * return text with its inner spacing intact. Number and Integer read through Text, which checks
 * the index, then test the form before the range. Bad input leaves as a ConsoleError that counts
 * arguments from 1.
 */
#include "app/console/ConsoleArguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "app/console/ConsoleError.h"

namespace App {

namespace {
// Counting '\r' as a space keeps the ending of a CRLF line out of the last argument.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only plain decimal notation: strtod alone would also take hex floats, "inf" and "nan".
bool LooksDecimal(const std::string& text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    // text[i - 1] stays in bounds because a sign at index 0 was skipped above. Malformed text such
    // as "1.2.3" or "1e" passes here and is refused by the end check in Number.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' || c == 'e' || c == 'E' || ((c == '+' || c == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E'))) continue;
        else return false;
    }
    return digits;
}
}  // namespace

ConsoleArguments ConsoleArguments::Parse(std::string_view line) {
    ConsoleArguments args;
    args._line = std::string(line);
    const std::string& s = args._line;
    size_t i = 0;
    bool first = true;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size()) break;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        std::string token = s.substr(start, i - start);
        if (first) {
            args._name = std::move(token);
            first = false;
        } else {
            // For "find  My Button" the tokens are "My" at offset 6 and "Button" at 9, so Rest(0)
            // gives "My Button".
            args._tokens.push_back({std::move(token), start});
        }
    }
    return args;
}

void ConsoleArguments::Fail(size_t index, const std::string& problem) const {
    throw ConsoleError(fmt::format("{}: argument {} {}", _name, index + 1, problem));
}

void ConsoleArguments::RequireCount(size_t min, size_t max) const {
    if (_tokens.size() >= min && _tokens.size() <= max) return;
    std::string expected = min == max ? fmt::format("{}", min) : fmt::format("{} to {}", min, max);
    const char* problem = _tokens.size() < min ? "missing arguments" : "too many arguments";
    throw ConsoleError(fmt::format("{}: {} (expected {}, got {})", _name, problem, expected, _tokens.size()));
}

const std::string& ConsoleArguments::Text(size_t index) const {
    if (index >= _tokens.size()) throw ConsoleError(fmt::format("{}: argument {} is missing", _name, index + 1));
    return _tokens[index].text;
}

std::string ConsoleArguments::Rest(size_t index) const {
    if (index >= _tokens.size()) throw ConsoleError(fmt::format("{}: argument {} is missing", _name, index + 1));
    // The token at index holds a non-space character, so trimming stops no earlier than its end
    // and the length below cannot wrap.
    size_t end = _line.size();
    while (end > 0 && IsSpace(_line[end - 1])) --end;
    return _line.substr(_tokens[index].offset, end - _tokens[index].offset);
}

double ConsoleArguments::Number(size_t index, double min, double max) const {
    const std::string& text = Text(index);
    if (!LooksDecimal(text)) Fail(index, fmt::format("'{}' is not a number", text));
    // strtod sets errno but never clears it, so a stale ERANGE would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) Fail(index, fmt::format("'{}' is not a number", text));
    if (!std::isfinite(value) || errno == ERANGE) Fail(index, fmt::format("'{}' is not a finite number", text));
    if (value < min || value > max) Fail(index, fmt::format("{} is out of range [{}, {}]", text, min, max));
    return value;
}

int64_t ConsoleArguments::Integer(size_t index, int64_t min, int64_t max) const {
    const std::string& text = Text(index);
    size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    bool digits = i < text.size();
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') digits = false;
    if (!digits) Fail(index, fmt::format("'{}' is not a whole number", text));
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // On overflow strtoll returns the nearest limit of long long, which could lie within [min,
    // max], so ERANGE is tested as well.
    if (errno == ERANGE || value < min || value > max) Fail(index, fmt::format("{} is out of range [{}, {}]", text, min, max));
    return value;
}

}  // namespace App
