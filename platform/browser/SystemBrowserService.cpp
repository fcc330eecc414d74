#include "platform/browser/SystemBrowserService.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace Platform {

SystemBrowserService::SystemBrowserService(std::string opener) : _opener(std::move(opener)) {}

SystemBrowserService::~SystemBrowserService() { CollectFinished(); }

#ifdef __EMSCRIPTEN__

bool SystemBrowserService::Open(const std::string& url) {
    // With "noopener" the page gets no handle to the new tab (and the tab none to the game), so a
    // blocked pop-up cannot be told apart from an opened one: both count as handed over.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

int SystemBrowserService::WaitForOpeners() { return 0; }
void SystemBrowserService::CollectFinished() {}

#else

bool SystemBrowserService::Open(const std::string& url) {
    CollectFinished();
    // posix_spawnp takes a writable argv; the strings outlive the call.
    std::string program = _opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    // The opener gets no input and writes nothing into the game's output (a console run's answers
    // go to stdout); its complaints still reach stderr.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Engine::Log::Error("Browser: could not start '" + _opener + "' to open " + url + ": " + std::strerror(error));
        return false;
    }
    _children.push_back(static_cast<int>(child));
    return true;
}

void SystemBrowserService::CollectFinished() {
    for (size_t i = 0; i < _children.size();) {
        int status = 0;
        const pid_t done = waitpid(static_cast<pid_t>(_children[i]), &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int SystemBrowserService::WaitForOpeners() {
    int succeeded = 0;
    for (int pid : _children) {
        int status = 0;
        pid_t done = 0;
        do {
            done = waitpid(static_cast<pid_t>(pid), &status, 0);
        } while (done < 0 && errno == EINTR);
        if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
    }
    _children.clear();
    return succeeded;
}

#endif

}  // namespace Platform
