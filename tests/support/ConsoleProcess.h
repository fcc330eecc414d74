#pragma once
#include <string>
#include <sys/types.h>

#include <nlohmann/json.hpp>

namespace Tests {

// The real `popboard` executable (built next to the test binaries) run as a console that a test
// talks to one command at a time, so the next command can depend on the last answer (press the
// bubbles that face the player now). Its standard error goes to a file, shown by ErrorTail() when
// a test fails, which is where a sanitizer's report lands.
class ConsoleProcess {
public:
    // `arguments` follow the executable; `prefix` goes before it (a display wrapper such as
    // xvfb-run, an environment). Both are shell text. The process runs in its own process group.
    ConsoleProcess(const std::string& arguments, const std::string& prefix, const std::string& errorFile);
    // Ends a process that is still running (its whole group: the display wrapper too).
    ~ConsoleProcess();
    ConsoleProcess(const ConsoleProcess&) = delete;
    ConsoleProcess& operator=(const ConsoleProcess&) = delete;

    // The parsed answer to one command line; null (and Ended() true) when the process ended or
    // gave no answer within `timeoutSec`.
    nlohmann::json Send(const std::string& line, double timeoutSec = 180.0);
    bool Ended() const { return _ended; }
    // Sends "quit" when still running, closes its input and waits: the exit code, or 128 + the
    // signal that ended it.
    int Finish(double timeoutSec = 60.0);
    // Ends a process that is still running at once with SIGKILL, as the system kills an app:
    // it writes nothing more.
    void KillNow() {
        if (_pid > 0 && !_ended) Kill();
    }
    // The last `bytes` of what it wrote to standard error.
    std::string ErrorTail(size_t bytes = 6000) const;

private:
    bool ReadLine(std::string& line, double timeoutSec);
    void Kill();

    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _pending;
    std::string _errorFile;
    bool _ended = false;
    int _status = -1;
};

}  // namespace Tests
