#include "engine/time/Culture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

const Culture::Definition kDefinitions[] = {
    {"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", '.'},
    {"en-GB", "dd/MM/yyyy", "HH:mm:ss", "am", "pm", '.'},
    {"ru-RU", "dd.MM.yyyy", "H:mm:ss", "", "", ','},
    {"de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", ','},
    {"pt-BR", "dd/MM/yyyy", "HH:mm:ss", "", "", ','},
    {"zh-CN", "yyyy/M/d", "H:mm:ss", "\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88", '.'},
    {"ja-JP", "yyyy/MM/dd", "H:mm:ss", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", '.'},
    {"ko-KR", "yyyy-MM-dd", "tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", '.'},
    {"fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", "", ','},
    {"es-ES", "dd/MM/yyyy", "H:mm:ss", "", "", ','},
    {"it-IT", "dd/MM/yyyy", "HH:mm:ss", "", "", ','},
};

const Culture* g_current = nullptr;

bool IsPatternLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

// The pattern with its seconds field and the separator before it removed: "h:mm:ss tt" -> "h:mm tt".
std::string WithoutSeconds(const std::string& pattern) {
    const size_t sBegin = pattern.find('s');
    if (sBegin == std::string::npos) return pattern;
    size_t sEnd = sBegin;
    while (sEnd < pattern.size() && pattern[sEnd] == 's') ++sEnd;
    size_t literalBegin = sBegin;
    while (literalBegin > 0 && !IsPatternLetter(pattern[literalBegin - 1])) --literalBegin;
    return pattern.substr(0, literalBegin) + pattern.substr(sEnd);
}

// Calls `token(letter, count)` for each field of a pattern and `literal(text)` for the rest.
template <class OnToken, class OnLiteral>
void WalkPattern(std::string_view pattern, OnToken&& token, OnLiteral&& literal) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsPatternLetter(c)) {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            if (!token(c, static_cast<int>(j - i))) return;
            i = j;
        } else if (c == '\'') {
            const size_t close = pattern.find('\'', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            if (!literal(pattern.substr(i + 1, end - i - 1))) return;
            i = end == pattern.size() ? end : end + 1;
        } else {
            size_t j = i;
            while (j < pattern.size() && !IsPatternLetter(pattern[j]) && pattern[j] != '\'') ++j;
            if (!literal(pattern.substr(i, j - i))) return;
            i = j;
        }
    }
}

void AppendNumber(std::string& out, int value, int minDigits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", minDigits, value);
    out += buffer;
}

std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return text;
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

std::string Format(std::string_view pattern, const DateTime& value, const Culture& culture) {
    std::string out;
    WalkPattern(
        pattern,
        [&](char letter, int count) {
            switch (letter) {
                case 'd': AppendNumber(out, value.Day(), count >= 2 ? 2 : 1); break;
                case 'M': AppendNumber(out, value.Month(), count >= 2 ? 2 : 1); break;
                case 'y':
                    if (count <= 2) AppendNumber(out, value.Year() % 100, count);
                    else AppendNumber(out, value.Year(), count);
                    break;
                case 'h': {
                    const int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
                    AppendNumber(out, hour12, count >= 2 ? 2 : 1);
                    break;
                }
                case 'H': AppendNumber(out, value.Hour(), count >= 2 ? 2 : 1); break;
                case 'm': AppendNumber(out, value.Minute(), count >= 2 ? 2 : 1); break;
                case 's': AppendNumber(out, value.Second(), count >= 2 ? 2 : 1); break;
                case 't': {
                    const std::string& designator = value.Hour() < 12 ? culture.AmDesignator() : culture.PmDesignator();
                    out += count >= 2 ? designator : FirstCharacter(designator);
                    break;
                }
            }
            return true;
        },
        [&](std::string_view text) {
            out += text;
            return true;
        });
    return out;
}

// Length of the white space at `text[at]` (space, tab, line breaks, no-break and narrow no-break
// space), or 0.
size_t SpaceAt(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r') return 1;
    if (text.substr(at, 2) == "\xC2\xA0") return 2;
    if (text.substr(at, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    }
    return true;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

struct ParsedFields {
    int year = -1, month = -1, day = -1;
    int hour12 = -1, hour24 = -1, minute = -1, second = 0;
    int designator = -1;  // 0 = AM, 1 = PM
};

bool ParseWith(std::string_view pattern, std::string_view text, const Culture& culture, ParsedFields& f) {
    size_t at = 0;
    bool ok = true;
    WalkPattern(
        pattern,
        [&](char letter, int count) {
            if (letter == 't') {
                const std::string am = count >= 2 ? culture.AmDesignator() : FirstCharacter(culture.AmDesignator());
                const std::string pm = count >= 2 ? culture.PmDesignator() : FirstCharacter(culture.PmDesignator());
                const std::string_view rest = text.substr(at);
                // The longer designator first, in case one is a prefix of the other.
                const bool amFirst = am.size() >= pm.size();
                const std::string& first = amFirst ? am : pm;
                const std::string& second = amFirst ? pm : am;
                if (StartsWithNoCase(rest, first)) {
                    f.designator = amFirst ? 0 : 1;
                    at += first.size();
                } else if (StartsWithNoCase(rest, second)) {
                    f.designator = amFirst ? 1 : 0;
                    at += second.size();
                } else {
                    ok = false;
                }
                return ok;
            }
            const int maxDigits = letter == 'y' && count > 2 ? 4 : 2;
            int value = 0, digits = 0;
            while (digits < maxDigits && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                value = value * 10 + (text[at] - '0');
                ++at;
                ++digits;
            }
            if (digits == 0) return ok = false;
            switch (letter) {
                case 'd': f.day = value; break;
                case 'M': f.month = value; break;
                case 'y': f.year = count <= 2 ? 2000 + value : value; break;
                case 'h': f.hour12 = value; break;
                case 'H': f.hour24 = value; break;
                case 'm': f.minute = value; break;
                case 's': f.second = value; break;
            }
            return true;
        },
        [&](std::string_view literal) {
            for (size_t i = 0; i < literal.size(); ++i) {
                if (literal[i] == ' ') {
                    size_t n = SpaceAt(text, at);
                    if (n == 0) return ok = false;
                    while (n > 0) {
                        at += n;
                        n = SpaceAt(text, at);
                    }
                } else if (at < text.size() && text[at] == literal[i]) {
                    ++at;
                } else {
                    return ok = false;
                }
            }
            return true;
        });
    return ok && at == text.size();
}

bool ToDateTime(const ParsedFields& f, DateTime& out) {
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1) return false;
    if (f.day > DaysInMonth(f.year, f.month)) return false;
    int hour;
    if (f.hour12 >= 0) {
        if (f.hour12 < 1 || f.hour12 > 12 || f.designator < 0) return false;
        hour = f.hour12 % 12 + (f.designator == 1 ? 12 : 0);
    } else {
        if (f.hour24 < 0 || f.hour24 > 23) return false;
        hour = f.hour24;
    }
    if (f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) return false;
    out = DateTime::FromParts(f.year, f.month, f.day, hour, f.minute, f.second);
    return true;
}

std::string_view Trim(std::string_view text) {
    for (;;) {
        const size_t n = SpaceAt(text, 0);
        if (n == 0) break;
        text.remove_prefix(n);
    }
    for (;;) {
        size_t n = 0;
        for (size_t width : {1u, 2u, 3u}) {
            if (text.size() >= width && SpaceAt(text, text.size() - width) == width) n = width;
        }
        if (n == 0) break;
        text.remove_suffix(n);
    }
    return text;
}

// ---- case mapping ----

// Ranges where upper and lower case alternate: the upper-case letter has the parity `upperParity`.
struct AlternatingRange {
    char32_t first, last;
    unsigned upperParity;
};
const AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, 0}, {0x0132, 0x0137, 0}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 0}, {0x0179, 0x017E, 1},
    {0x0460, 0x0481, 0}, {0x048A, 0x04BF, 0}, {0x04C1, 0x04CE, 1}, {0x04D0, 0x052F, 0},
};

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c == 0x4CF) return 0x4C0;
    for (const auto& r : kAlternating) {
        if (c >= r.first && c <= r.last && (c & 1u) != r.upperParity) return c - 1;
    }
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c == 0x4C0) return 0x4CF;
    for (const auto& r : kAlternating) {
        if (c >= r.first && c <= r.last && (c & 1u) == r.upperParity) return c + 1;
    }
    return c;
}

// Decodes one UTF-8 character at `text[at]`; 0 length for an invalid or truncated sequence.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& out) {
    const unsigned char b0 = static_cast<unsigned char>(text[at]);
    size_t length;
    char32_t c;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[at + i]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) return 0;
    out = c;
    return length;
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <class Map>
std::string MapCase(std::string_view text, Map&& map) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t c;
        const size_t length = DecodeUtf8(text, at, c);
        if (length == 0) {
            out += text[at++];
            continue;
        }
        EncodeUtf8(map(c), out);
        at += length;
    }
    return out;
}

std::string Normalize(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Lowered(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Culture::Culture(const Definition& d)
    : _name(d.name),
      _shortDatePattern(d.shortDatePattern),
      _longTimePattern(d.longTimePattern),
      _longTimeWithoutSeconds(WithoutSeconds(d.longTimePattern)),
      _amDesignator(d.amDesignator),
      _pmDesignator(d.pmDesignator),
      _decimalSeparator(d.decimalSeparator) {}

const std::vector<Culture>& Culture::All() {
    static const std::vector<Culture> all(std::begin(kDefinitions), std::end(kDefinitions));
    return all;
}

const Culture* Culture::Find(std::string_view name) {
    const std::string wanted = Normalize(name);
    if (wanted.empty()) return nullptr;
    if (wanted == "c" || wanted == "posix") return &All().front();
    for (const Culture& culture : All()) {
        if (Lowered(culture.Name()) == wanted) return &culture;
    }
    // A language alone, or with a region we have no table for, takes that language's first culture.
    const std::string language = wanted.substr(0, wanted.find('-'));
    for (const Culture& culture : All()) {
        if (Lowered(culture.Name().substr(0, culture.Name().find('-'))) == language) return &culture;
    }
    return nullptr;
}

std::string Culture::EnvironmentName() {
    for (const char* variable : {"POPBOARD_CULTURE", "LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) {
#ifdef __EMSCRIPTEN__
            // The web runtime fills LANG with a placeholder; the browser knows better.
            if (std::string(value).rfind("C.", 0) == 0 || std::string(value) == "C") continue;
#endif
            return value;
        }
    }
#ifdef __EMSCRIPTEN__
    const char* language = emscripten_run_script_string("(typeof navigator !== 'undefined' && navigator.language) || ''");
    if (language && language[0]) return language;
#endif
    return {};
}

const Culture& Culture::Current() {
    if (!g_current) {
        const std::string name = EnvironmentName();
        g_current = Find(name);
        if (!g_current) {
            if (!name.empty()) Log::Warning("Unknown device culture '" + name + "': using en-US formats");
            g_current = &All().front();
        }
    }
    return *g_current;
}

bool Culture::Set(std::string_view name) {
    const Culture* culture = Find(name);
    if (!culture) {
        Log::Warning("Unknown culture '" + std::string(name) + "': keeping " + Current().Name());
        return false;
    }
    g_current = culture;
    return true;
}

std::string Culture::FormatDateTime(const DateTime& value) const {
    return FormatShortDate(value) + " " + FormatLongTime(value);
}

std::string Culture::FormatShortDate(const DateTime& value) const { return Format(_shortDatePattern, value, *this); }
std::string Culture::FormatLongTime(const DateTime& value) const { return Format(_longTimePattern, value, *this); }

bool Culture::TryParseDateTime(std::string_view text, DateTime& out) const {
    const std::string_view trimmed = Trim(text);
    for (const std::string* timePattern : {&_longTimePattern, &_longTimeWithoutSeconds}) {
        ParsedFields fields;
        if (ParseWith(_shortDatePattern + " " + *timePattern, trimmed, *this, fields) && ToDateTime(fields, out)) return true;
    }
    return false;
}

std::string Culture::FormatFixed(double value, int decimals) const {
    const int digits = decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals);
    const int length = std::snprintf(nullptr, 0, "%.*f", digits, value);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, "%.*f", digits, value);
    for (char& c : out) {
        if (c == '.' || c == ',') c = _decimalSeparator;
    }
    return out;
}

std::string Culture::ToUpper(std::string_view text) const { return MapCase(text, UpperOf); }
std::string Culture::ToLower(std::string_view text) const { return MapCase(text, LowerOf); }

}  // namespace Engine
