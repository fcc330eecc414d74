#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace Engine {

namespace {
AtomicFile::FailPoint g_failPoint = AtomicFile::FailPoint::None;
// Files whose last write failed, with what was logged. The frame loop retries a failed flush at
// every safe point; a file that keeps failing is worth one line until a write of it succeeds.
std::map<std::string, std::string, std::less<>>& FailingFiles() {
    static std::map<std::string, std::string, std::less<>> failing;
    return failing;
}

void ReportWriteFailure(const std::string& path, const std::string& message) {
    auto [it, inserted] = FailingFiles().emplace(path, message);
    if (inserted) Log::Error(message);
}

void ReportWriteSuccess(const std::string& path) {
    auto it = FailingFiles().find(path);
    if (it == FailingFiles().end()) return;
    FailingFiles().erase(it);
    Log::Info(path + " is written again");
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

// The bytes of an open file from its start; false when they cannot be read.
bool ReadBack(int fd, std::string& out) {
    out.clear();
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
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

// The unsafe writer the durability tests compare against: straight over the target, in small
// pieces each pushed to the disk on its own, with a pause after each as on a slow card, so that
// a kill lands inside the torn window often enough for the harness to show what it costs (on a
// fast disk under a loaded machine the window was too short to be hit reliably).
bool WriteInPlace(const std::string& path, std::string_view bytes) {
    constexpr auto kPausePerPiece = std::chrono::milliseconds(15);
    constexpr size_t kPieceBytes = 256;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size(); done += kPieceBytes) {
        ok = WriteAll(fd, bytes.substr(done, kPieceBytes)) && ::fdatasync(fd) == 0;
        std::this_thread::sleep_for(kPausePerPiece);
    }
    return ::close(fd) == 0 && ok;
}
}  // namespace

void AtomicFile::SetFailPointForTests(FailPoint point) { g_failPoint = point; }

bool AtomicFile::WritesInPlace() {
    static const bool inPlace = [] {
        const char* value = std::getenv("POPBOARD_FAULT_IN_PLACE_WRITES");
        const bool on = value && *value && std::strcmp(value, "0") != 0;
        if (on) Log::Warning("POPBOARD_FAULT_IN_PLACE_WRITES: files are overwritten in place; a crash can tear them");
        return on;
    }();
    return inPlace;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, const std::string& keepPreviousAs) {
    const FailPoint failPoint = g_failPoint;
    g_failPoint = FailPoint::None;
    if (WritesInPlace()) {
        if (!WriteInPlace(path, bytes)) {
            ReportWriteFailure(path, "Cannot write " + path + " in place: " + Reason());
            return false;
        }
        ReportWriteSuccess(path);
        return true;
    }
    const std::string temporary = TemporaryPath(path);

    // O_TRUNC replaces whatever a crashed earlier write left behind.
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        ReportWriteFailure(path, "Cannot write " + path + ": " + Reason());
        return false;
    }
    bool ok;
    std::string failure;
    if (failPoint == FailPoint::WriteTemporary) {
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        errno = ENOSPC;
        ok = false;
    } else {
        ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    }
    if (!ok) failure = Reason();
    if (ok) {
        std::string readBack;
        if (!ReadBack(fd, readBack)) {
            ok = false;
            failure = "it cannot be read back (" + Reason() + ")";
        } else if (failPoint == FailPoint::ReadBackDiffers || readBack != bytes) {
            ok = false;
            failure = "it reads back other than it was written";
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = Reason();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        ReportWriteFailure(path, "Cannot write " + path + ": " + failure + " (the previous file is kept)");
        return false;
    }
    if (failPoint == FailPoint::BeforeRename) {
        Log::Warning("Simulated crash before replacing " + path);
        return false;
    }
    // Moving the old file aside first leaves a moment without a file at `path`; a reader that
    // finds none there takes the one kept aside, which is what `path` held until then.
    const bool keptPrevious = !keepPreviousAs.empty() && Exists(path) && ::rename(path.c_str(), keepPreviousAs.c_str()) == 0;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = Reason();
        if (keptPrevious) ::rename(keepPreviousAs.c_str(), path.c_str());
        ::unlink(temporary.c_str());
        ReportWriteFailure(path, "Cannot replace " + path + ": " + reason + " (the previous file is kept)");
        return false;
    }
    SyncFolderOf(path);
    DataFolder::SyncToDisk();
    ReportWriteSuccess(path);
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
