/*
 * Finds the executable beside the running test binary through /proc/self/exe, runs it in a shell
 * and waits for it to end. A pipe from popen carries only standard output, so standard error goes
 * to a scratch file that is read after pclose, when the output is complete.
 */
#include "tests/support/PopboardProcess.h"

#include "tests/support/ScratchFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace Tests {

std::string PopboardPath() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "popboard").string(); }

bool PopboardExists() { return std::filesystem::exists(PopboardPath()); }

PopboardProcessResult RunPopboard(const std::string& arguments, const std::string& prefix) {
    PopboardProcessResult result;
    const ScratchFolder folder("popboard-stderr");
    const std::string stderrPath = folder.File("stderr.txt");
    // The prefix is joined directly to the quoted path, so it must bring its own trailing space.
    const std::string command = prefix + "'" + PopboardPath() + "' " + arguments + " 2>'" + stderrPath + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            result.stdoutLines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Keeps a last line that has no newline; empty lines in the middle are kept too.
    if (!line.empty()) result.stdoutLines.push_back(line);
    const int status = ::pclose(pipe);
    // A status without a normal exit gives -1, the same value as when popen fails.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(stderrPath, std::ios::binary);
    result.stderrText.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return result;
}

}  // namespace Tests
