#include "platform/browser/SystemBrowserService.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;
#endif

namespace Platform {

SystemBrowserService::SystemBrowserService(std::string opener, std::string documentFolder)
    : _opener(std::move(opener)), _documentFolder(std::move(documentFolder)) {}

std::string SystemBrowserService::FileAddress(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += hex[c >> 4];
            address += hex[c & 15];
        }
    }
    return address;
}

SystemBrowserService::~SystemBrowserService() { CollectFinished(); }

#ifdef __EMSCRIPTEN__

bool SystemBrowserService::Open(const std::string& url) {
    // With "noopener" the page gets no handle to the new tab (and the tab none to the game), so a
    // blocked pop-up cannot be told apart from an opened one: both count as handed over.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

bool SystemBrowserService::OpenShippedDocument(const std::string& name) {
    // The name is plain (letters, digits, '.', '-', '_'), so it can only name a file beside the page.
    char* resolved = reinterpret_cast<char*>(EM_ASM_INT(
        {
            try {
                var address = new URL(UTF8ToString($0), document.baseURI).href;
                var size = lengthBytesUTF8(address) + 1;
                var out = _malloc(size);
                stringToUTF8(address, out, size);
                return out;
            } catch (e) {
                return 0;
            }
        },
        name.c_str()));
    if (!resolved) {
        Engine::Log::Error("Browser: the page's address gives no place for " + name);
        return false;
    }
    const std::string address(resolved);
    std::free(resolved);
    return OpenURL(address);
}

int SystemBrowserService::WaitForOpeners() { return 0; }
void SystemBrowserService::CollectFinished() {}

#else

bool SystemBrowserService::Open(const std::string& url) { return Spawn(url); }

bool SystemBrowserService::OpenShippedDocument(const std::string& name) {
    if (_documentFolder.empty()) {
        Engine::Log::Error("Browser: no folder of documents to open " + name + " from");
        return false;
    }
    char folder[PATH_MAX];
    char file[PATH_MAX];
    const std::string path = _documentFolder + "/" + name;
    struct stat info {};
    if (!::realpath(_documentFolder.c_str(), folder) || !::realpath(path.c_str(), file) || ::stat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        Engine::Log::Error("Browser: the document " + name + " is not in " + _documentFolder);
        return false;
    }
    // A link inside the folder that points elsewhere is refused: only the folder's own files open.
    const std::string inside = std::string(folder) + "/";
    if (std::string(file).rfind(inside, 0) != 0) {
        Engine::Log::Error("Browser: refusing to open " + name + ": it leads out of " + _documentFolder);
        return false;
    }
    return Spawn(FileAddress(file));
}

bool SystemBrowserService::Spawn(const std::string& url) {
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
