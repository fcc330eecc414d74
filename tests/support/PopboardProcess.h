#pragma once
#include <string>
#include <vector>

namespace Tests {

// Runs the real `popboard` executable (built next to the test binaries) with a shell argument
// string and collects its standard output by line and its standard error as one text.
struct PopboardProcessResult {
    int exitCode = -1;
    std::vector<std::string> stdoutLines;
    std::string stderrText;
};

std::string PopboardPath();
bool PopboardExists();
// `prefix` goes before the executable (for example a display wrapper such as xvfb-run).
PopboardProcessResult RunPopboard(const std::string& arguments, const std::string& prefix = {});

}  // namespace Tests
