/*
 * Runs the popboard program as a child process and talks to it over two pipes, one command line
 * out and one JSON line back. Send relies on ReadLine, which keeps surplus output in _pending for
 * the next call. _ended means that no more commands can be exchanged, and a non-negative _status
 * means that the child has been reaped; Finish and the destructor use them to decide what is left
 * to do. Finish asks the program to quit and waits, while Kill ends it by force.
 */
#include "tests/support/ConsoleProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/PopboardProcess.h"

namespace Tests {

namespace {

// Follows the shell's convention: an exit with 3 gives 3, and death by SIGKILL, signal 9, gives
// 137.
int StatusToCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ConsoleProcess::ConsoleProcess(const std::string& arguments, const std::string& prefix, const std::string& errorFile) : _errorFile(errorFile) {
    // A write to a console that has died must fail, not end the test binary.
    std::signal(SIGPIPE, SIG_IGN);
    // In each pair, index 0 is the reading end and index 1 the writing end.
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
        ADD_FAILURE() << "ConsoleProcess: no pipe: " << std::strerror(errno);
        _ended = true;
        return;
    }
    // The quotes keep spaces in the two paths together, while prefix and arguments are left for
    // the shell to split. Errors go to their own file so that they cannot mix with the answers on
    // standard output.
    const std::string command = prefix + " '" + PopboardPath() + "' " + arguments + " 2>'" + errorFile + "'";
    _pid = ::fork();
    // The child leads a process group of its own, because the shell may start the program as a
    // further process that has to be killed along with it.
    if (_pid == 0) {
        ::setpgid(0, 0);
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // The originals must go once they are duplicated: if the child kept the writing end of its
        // own input, it would never see that input close.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    _input = toChild[1];
    _output = fromChild[0];
    if (_pid < 0) {
        ADD_FAILURE() << "ConsoleProcess: fork failed: " << std::strerror(errno);
        _ended = true;
    } else {
        ::setpgid(_pid, _pid);  // also from here, so Kill() finds the group whoever runs first
    }
}

ConsoleProcess::~ConsoleProcess() {
    // A child that was not reaped by Finish is killed and waited for here, so no process or zombie
    // outlives the object.
    if (_pid > 0 && _status < 0) Kill();
    if (_input >= 0) ::close(_input);
    if (_output >= 0) ::close(_output);
}

bool ConsoleProcess::ReadLine(std::string& line, double timeoutSec) {
    // One deadline covers the whole call, so output that trickles in without a newline cannot
    // extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSec);
    for (;;) {
        // One read may bring several lines: from "a\nb" this returns "a" and leaves "b" pending
        // until its newline arrives.
        if (const size_t end = _pending.find('\n'); end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{_output, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[65536];
        const ssize_t got = ::read(_output, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // the process closed its output: it has ended
        _pending.append(buffer, static_cast<size_t>(got));
    }
}

// Returns null on each failure. After a failed write or a timeout the exchange is over for good,
// since a late answer would otherwise be taken for the answer to the next command.
nlohmann::json ConsoleProcess::Send(const std::string& line, double timeoutSec) {
    if (_ended) return nullptr;
    const std::string text = line + "\n";
    if (::write(_input, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _ended = true;
        return nullptr;
    }
    std::string answer;
    if (!ReadLine(answer, timeoutSec)) {
        _ended = true;
        return nullptr;
    }
    // With exceptions switched off, text that does not parse gives a discarded value, which the
    // is_object check rejects.
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok")) {
        ADD_FAILURE() << "answer to '" << line << "' is not a JSON object with \"ok\": " << answer;
        // _ended stays false here: the bad line has been consumed, so the next command can still
        // be paired with its own answer.
        return nullptr;
    }
    return parsed;
}

int ConsoleProcess::Finish(double timeoutSec) {
    if (_pid <= 0) return -1;
    // A repeated call, or one after Kill, returns the stored result, because a process can be
    // reaped only once.
    if (_status >= 0) return StatusToCode(_status);
    if (!_ended) Send("quit", timeoutSec);
    _ended = true;
    if (_input >= 0) ::close(_input);
    // Marks the pipe as closed so that the destructor does not close the same number again, which
    // might by then belong to another file.
    _input = -1;
    // Drain what is left so the process never blocks on a full pipe, then reap it.
    std::string rest;
    while (ReadLine(rest, timeoutSec)) {
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSec);
    for (;;) {
        int status = 0;
        // WNOHANG returns at once if the child is still running, so the loop can check the
        // deadline between short sleeps.
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _status = status;
            return StatusToCode(status);
        }
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "popboard did not end within " << timeoutSec << " s of its input closing";
            Kill();
            return -1;
        }
        ::usleep(20000);
    }
}

// The negative pid addresses the whole group. Callers must make sure that _pid is positive. The
// wait that follows can block without a limit because SIGKILL cannot be ignored.
void ConsoleProcess::Kill() {
    ::kill(-_pid, SIGKILL);
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _status = status;
    _ended = true;
}

std::string ConsoleProcess::ErrorTail(size_t bytes) const {
    // Opened at its end, so the first position read is the file's size. With 10000 bytes in the
    // file and 4000 asked for, reading starts at 6000; a shorter file is returned whole.
    std::ifstream in(_errorFile, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > static_cast<std::streamoff>(bytes) ? size - static_cast<std::streamoff>(bytes) : 0;
    in.seekg(from);
    std::string text(static_cast<size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

}  // namespace Tests
