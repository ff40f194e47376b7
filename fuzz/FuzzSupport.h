#pragma once
// What every fuzz target shares: a platform that shows nothing (a reader's messages would flood the
// fuzzer's output and slow it down), the input as text, and a way to hand the input to a reader's
// file entry as a gzip stream.
//
// gzip data is decompressed only on the file path (zlib reads from a descriptor), so a compressed
// input goes through a file that lives in memory (memfd) instead of a text view.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby::fuzz {

// The readers' line buffer in the targets: so small that lines cross its refills and make it grow,
// which the usual megabyte never shows on inputs of a few kilobytes.
constexpr size_t kFuzzLineBuffer = 64;

// Installs the silent platform once; questions are answered No.
void InstallQuietPlatform();

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The bytes as a gzip stream (one member, as gzip writes it).
[[nodiscard]] std::string GzipOf(std::string_view bytes);

// A file in memory holding the bytes, removed when this goes out of scope. Path() opens it
// like any file ("/proc/self/fd/N").
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The first TAB-separated column `column` (0-based) of the first `lineCount` lines that are neither
// empty nor comments, without repeats: the chromosomes a target asks a reader for.
[[nodiscard]] std::vector<std::string> NamesInColumn(std::string_view text, size_t column, size_t lineCount);

// Stops the run (a crash libFuzzer reports with the input) when a reader breaks what its header
// promises.
[[noreturn]] void Broken(const char* what);

}  // namespace tallowby::fuzz
