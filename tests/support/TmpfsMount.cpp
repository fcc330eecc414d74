/*
 * Lays a size-limited in-memory file system over a folder so that tests meet real write errors. A
 * refused mount does not throw; it leaves _mounted false and the reason in _why. Fill uses up the
 * space with one file and Free deletes that file.
 */
#include "tests/support/TmpfsMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace Tests {

namespace {
constexpr const char* kFiller = "/.filler";
}

TmpfsMount::TmpfsMount(std::string folder, size_t sizeBytes) : _folder(std::move(folder)) {
    const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
    if (::mount("tmpfs", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        _mounted = true;
        return;
    }
    _why = std::string("cannot mount a tmpfs over ") + _folder + " (" + std::strerror(errno) +
           "): run the tests as root, or in a container with CAP_SYS_ADMIN, to meet a real full or read-only disk";
}

TmpfsMount::~TmpfsMount() {
    // A lazy unmount succeeds even while files in the folder are still open.
    if (_mounted) ::umount2(_folder.c_str(), MNT_DETACH);
}

// Call this only while mounted, since it writes until the file system holding the folder refuses.
bool TmpfsMount::Fill() {
    const std::string path = _folder + kFiller;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    static const char block[4096] = {};
    size_t written = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block, sizeof block);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // Whatever is left below a page (the last partial block) goes too.
    while (::write(fd, block, 1) == 1) ++written;
    ::fsync(fd);
    ::close(fd);
    // False when not one byte fitted, as on an already full mount.
    return written > 0;
}

void TmpfsMount::Free() { ::unlink((_folder + kFiller).c_str()); }

bool TmpfsMount::SetReadOnly(bool readOnly) {
    // A remount sets the flags anew, so the two from the constructor are repeated to keep them.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", _folder.c_str(), "tmpfs", flags, nullptr) == 0;
}

}  // namespace Tests
