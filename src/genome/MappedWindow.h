#pragma once
// One window of a plain file's bytes mapped into memory at a time, so that a reader walks a file of
// any size without copying its pages out of the page cache and without ever mapping all of it.
//
// A mapped page the file no longer holds, or one the disk cannot read, raises SIGBUS where read()
// ends early or reports an error. So a window's pages are brought in before it is handed out in a
// way that reports both as an error (Map then fails and the caller reads those bytes with read()),
// and while it is mapped the window is guarded (BusErrorGuard.h): a file cut shorter while the
// window is being read leaves zeros in it and marks it Cut instead of ending the program.
//
// Use: MappedWindow window(1 << 20); std::string_view bytes;
//      if (window.Map(fd, offset, limit, bytes)) ...   // bytes valid until the next Map or Unmap
//      if (window.Cut()) ... the bytes handed out are not the file's

#include "genome/BusErrorGuard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tallowby {

class MappedWindow {
public:
    // windowSize is rounded up to whole pages.
    explicit MappedWindow(size_t windowSize);
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;
    ~MappedWindow() { Unmap(); }

    // Maps the file's bytes from offset on, up to the end of the window holding offset and not past
    // limit, which must not lie beyond the file's end. False when they cannot be mapped, guarded or
    // brought in (nothing stays mapped then): the caller reads them instead.
    [[nodiscard]] bool Map(int fd, uint64_t offset, uint64_t limit, std::string_view& bytes);
    void Unmap();

    // The file was cut shorter under a window mapped since the last ForgetCut.
    bool Cut() const { return cut_ || guard_.Cut(); }
    void ForgetCut() { cut_ = false; }

private:
    size_t windowSize_;
    void* address_ = nullptr;
    size_t length_ = 0;
    GuardedRange guard_;
    bool cut_ = false;
};

}  // namespace tallowby
