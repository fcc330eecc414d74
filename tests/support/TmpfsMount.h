#pragma once
#include <cstddef>
#include <string>

namespace Tests {

// A small tmpfs mounted over an existing folder for the life of the object, so that tests can
// meet a disk that is really full or really read-only. Mounting needs root (CAP_SYS_ADMIN);
// where it is refused, Mounted() is false and Why() says what to do, for a GTEST_SKIP.
class TmpfsMount {
public:
    TmpfsMount(std::string folder, size_t sizeBytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }

    // Fills the free space with a file of its own; false when nothing could be written.
    bool Fill();
    // Removes the filler again.
    void Free();
    // Remounts the folder read-only or writable again; false when the remount is refused.
    bool SetReadOnly(bool readOnly);

private:
    std::string _folder;
    bool _mounted = false;
    std::string _why;
};

}  // namespace Tests
