#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// One console line split into a command name and its arguments (separated by spaces or tabs).
// The accessors validate as they read and throw ConsoleError with a message that names the
// command and the argument, so handlers read arguments in one line each.
class ConsoleArguments {
public:
    // Splits a line; an empty or blank line gives an empty Name().
    static ConsoleArguments Parse(std::string_view line);

    const std::string& Name() const { return _name; }
    size_t Count() const { return _tokens.size(); }

    // Fails unless there are between min and max arguments.
    void RequireCount(size_t min, size_t max) const;
    const std::string& Text(size_t index) const;
    // Everything from argument `index` to the end of the line, inner spacing kept (object names
    // may contain spaces).
    std::string Rest(size_t index) const;
    // A finite decimal number within [min, max]; NaN and infinities are refused.
    double Number(size_t index, double min, double max) const;
    // A whole number within [min, max].
    int64_t Integer(size_t index, int64_t min, int64_t max) const;

private:
    struct Token {
        std::string text;
        size_t offset;  // in the line
    };
    [[noreturn]] void Fail(size_t index, const std::string& problem) const;

    std::string _line;
    std::string _name;
    std::vector<Token> _tokens;
};

}  // namespace App
