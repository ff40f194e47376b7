#include "genome/MappedWindow.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace tallowby {

namespace {

uint64_t PageSize() {
    static const uint64_t size = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// Brings every page of the mapping in now, which also saves taking a page fault every few pages.
// A page past the file's end or one that cannot be read makes this fail, where a plain touch would
// raise SIGBUS. Kernels before 5.14 lack it: the file is read with read() there.
bool BringPagesIn(void* address, size_t length) {
#ifdef MADV_POPULATE_READ
    return ::madvise(address, length, MADV_POPULATE_READ) == 0;
#else
    (void)address;
    (void)length;
    return false;
#endif
}

}  // namespace

MappedWindow::MappedWindow(size_t windowSize) {
    const uint64_t page = PageSize();
    windowSize_ = static_cast<size_t>(std::max<uint64_t>(page, (windowSize + page - 1) / page * page));
}

void MappedWindow::Unmap() {
    if (!address_) return;
    cut_ = cut_ || guard_.Cut();
    guard_.Release();
    ::munmap(address_, length_);
    address_ = nullptr;
    length_ = 0;
}

bool MappedWindow::Map(int fd, uint64_t offset, uint64_t limit, std::string_view& bytes) {
    Unmap();
    bytes = {};
    if (offset >= limit) return false;
    const uint64_t start = offset / windowSize_ * windowSize_;  // a multiple of the page size
    const size_t length = static_cast<size_t>(std::min<uint64_t>(limit, start + windowSize_) - start);
    void* address = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
    if (address == MAP_FAILED) return false;
    address_ = address;
    length_ = length;
    if (!guard_.Guard(address, length) || !BringPagesIn(address, length)) {
        Unmap();
        return false;
    }
    const size_t skipped = static_cast<size_t>(offset - start);
    bytes = std::string_view(static_cast<const char*>(address) + skipped, length - skipped);
    return true;
}

}  // namespace tallowby
