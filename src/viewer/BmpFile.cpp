#include "viewer/BmpFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace tallowby {

namespace {
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A new file beside `path`, hidden and named for this process, so that no reader takes it for the
// picture; -1 when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
    const std::filesystem::path target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + "." +
                                             std::to_string(attempt) + ".part"))
                        .string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void Put(std::array<uint8_t, kBmpHeaderBytes>& header, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

std::array<uint8_t, kBmpHeaderBytes> BmpHeader(int width, int height) {
    const uint32_t imageBytes = static_cast<uint32_t>(BgrImage::RowBytes(width)) * static_cast<uint32_t>(height);
    std::array<uint8_t, kBmpHeaderBytes> header{};
    Put(header, 0, 0x4D42, 2);  // "BM"
    Put(header, 2, imageBytes + kBmpHeaderBytes, 4);
    Put(header, 10, kBmpHeaderBytes, 4);  // where the pixels start
    Put(header, 14, 40, 4);               // information header size
    Put(header, 18, static_cast<uint32_t>(width), 4);
    Put(header, 22, static_cast<uint32_t>(height), 4);  // positive: rows bottom-up
    Put(header, 26, 1, 2);                              // planes
    Put(header, 28, 24, 2);                             // bits per pixel
    Put(header, 34, imageBytes, 4);
    return header;  // compression, resolutions and colour counts stay 0
}

bool WriteBmpFile(const std::string& path, const BgrImage& image) {
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0) return false;
    const auto header = BmpHeader(image.width, image.height);
    bool written = WriteAll(fd, header.data(), header.size()) && WriteAll(fd, image.pixels.data(), image.pixels.size());
    // Synced before the rename: after a crash the name holds the old picture or the whole new one.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace tallowby
