#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace Engine {

// The formats of one device culture: the short date and long time patterns (in the usual
// d/M/yyyy, h/H, mm, ss, tt letters), the AM/PM designators and the decimal separator, and the
// upper/lower case rules for Latin and Cyrillic text. `Current()` is the device culture, taken
// once from the environment (POPBOARD_CULTURE, LC_ALL, LC_TIME, LANG; the browser's language on
// the web; en-US otherwise); `Set` replaces it (tests, the console).
class Culture {
public:
    struct Definition {
        const char* name;
        const char* shortDatePattern;
        const char* longTimePattern;
        const char* amDesignator;
        const char* pmDesignator;
        char decimalSeparator;
    };

    explicit Culture(const Definition& definition);

    static const Culture& Current();
    // Makes `name` ("ru-RU", "ru_RU.UTF-8", "ru") current; false with one log line, and the current
    // culture unchanged, when no culture matches.
    static bool Set(std::string_view name);
    // The culture for a name in any of the forms above, or null.
    static const Culture* Find(std::string_view name);
    // Every supported culture, in a fixed order.
    static const std::vector<Culture>& All();
    // The culture name the environment asks for (empty when it asks for none).
    static std::string EnvironmentName();

    const std::string& Name() const { return _name; }
    const std::string& ShortDatePattern() const { return _shortDatePattern; }
    const std::string& LongTimePattern() const { return _longTimePattern; }
    const std::string& AmDesignator() const { return _amDesignator; }
    const std::string& PmDesignator() const { return _pmDesignator; }
    char DecimalSeparator() const { return _decimalSeparator; }

    // The default text form of a local date-time: short date, a space, long time.
    std::string FormatDateTime(const DateTime& value) const;
    std::string FormatShortDate(const DateTime& value) const;
    std::string FormatLongTime(const DateTime& value) const;
    // Reads what FormatDateTime writes (seconds may be missing; surrounding white space and
    // any run of spaces, including no-break spaces, are accepted). Whole seconds. False for any
    // other text, leaving `out` untouched.
    bool TryParseDateTime(std::string_view text, DateTime& out) const;
    // `value` with `decimals` digits after this culture's decimal separator.
    std::string FormatFixed(double value, int decimals) const;

    // Case mapping of UTF-8 text: ASCII, Latin-1, Latin Extended-A and Cyrillic letters; other
    // characters and invalid bytes pass through unchanged.
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

private:
    std::string _name;
    std::string _shortDatePattern;
    std::string _longTimePattern;
    std::string _longTimeWithoutSeconds;
    std::string _amDesignator;
    std::string _pmDesignator;
    char _decimalSeparator;
};

}  // namespace Engine
