#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace Engine {

namespace {
AtomicFile::FailPoint g_failPoint = AtomicFile::FailPoint::None;
// The last write failure reported. The frame loop retries a failed flush at every safe point; the
// same failure again is not worth another line until a write of that file has succeeded.
std::string g_lastWriteFailure;

void ReportWriteFailure(const std::string& message) {
    if (message == g_lastWriteFailure) return;
    g_lastWriteFailure = message;
    Log::Error(message);
}

std::string Reason() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable only once the folder's entry is on disk.
void SyncFolderOf(const std::string& path) {
#ifndef __EMSCRIPTEN__
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)path;
#endif
}
}  // namespace

void AtomicFile::SetFailPointForTests(FailPoint point) { g_failPoint = point; }

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const FailPoint failPoint = g_failPoint;
    g_failPoint = FailPoint::None;
    const std::string temporary = TemporaryPath(path);

    // O_TRUNC replaces whatever a crashed earlier write left behind.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        ReportWriteFailure("Cannot write " + path + ": " + Reason());
        return false;
    }
    bool ok;
    if (failPoint == FailPoint::WriteTemporary) {
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        errno = ENOSPC;
        ok = false;
    } else {
        ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    }
    const std::string failure = ok ? std::string() : Reason();
    if (::close(fd) != 0 && ok) {
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        ReportWriteFailure("Cannot write " + path + ": " + (failure.empty() ? Reason() : failure) + " (the previous file is kept)");
        return false;
    }
    if (failPoint == FailPoint::BeforeRename) {
        Log::Warning("Simulated crash before replacing " + path);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        ReportWriteFailure("Cannot replace " + path + ": " + reason + " (the previous file is kept)");
        return false;
    }
    SyncFolderOf(path);
    DataFolder::SyncToDisk();
    if (!g_lastWriteFailure.empty() && g_lastWriteFailure.find(path + ":") != std::string::npos) g_lastWriteFailure.clear();
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Cannot read " + path + ": " + Reason());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot read " + path + ": " + Reason());
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool AtomicFile::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        SyncFolderOf(path);
        DataFolder::SyncToDisk();
        return true;
    }
    if (errno != ENOENT) Log::Error("Cannot remove " + path + ": " + Reason());
    return false;
}

bool AtomicFile::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("Cannot rename " + from + " to " + to + ": " + Reason());
        return false;
    }
    SyncFolderOf(to);
    DataFolder::SyncToDisk();
    return true;
}

}  // namespace Engine
