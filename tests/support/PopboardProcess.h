#pragma once
#include <string>
#include <vector>

namespace Tests {

// Runs the real `popboard` executable (built next to the test binaries) with a shell argument
// string and collects its standard output by line; standard error is dropped.
struct PopboardProcessResult {
    int exitCode = -1;
    std::vector<std::string> stdoutLines;
};

std::string PopboardPath();
bool PopboardExists();
PopboardProcessResult RunPopboard(const std::string& arguments);

}  // namespace Tests
