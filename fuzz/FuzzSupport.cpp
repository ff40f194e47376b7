/*
 * Holds the helpers every fuzz target shares: a silent Platform installed once per process,
 * one-shot gzip compression through zlib, a memfd file whose /proc/self/fd path lets file readers
 * open in-memory bytes, a column scan that picks chromosome names, and Broken, which aborts so
 * libFuzzer records the input. When a setup call (deflate, memfd_create, write) fails, it also
 * goes through Broken, so a harness failure shows as a crash rather than a passing input.
 */
#include "FuzzSupport.h"

#include "platform/Platform.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tallowby::fuzz {

namespace {

class QuietPlatform : public Platform {
public:
    bool Message(MessageKind kind, const std::string&, QuestionButtons) override {
        return kind != MessageKind::Question;
    }
    // Each dialog acts as if cancelled and returns no path.
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> BrowseFolder() override { return std::nullopt; }
    void OpenWithDefaultViewer(const std::string&) override {}
    // A reader never starts a program; one that tried would be a finding, not something to run.
    ProcessResult RunProgram(const std::vector<std::string>&, const std::string&) override {
        Broken("a reader started a program");
    }
};

}  // namespace

void InstallQuietPlatform() {
    static bool installed = false;
    if (installed) return;
    InstallPlatform(std::make_unique<QuietPlatform>());
    installed = true;
}

std::string GzipOf(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) Broken("deflateInit2");
    // deflateBound gives the most output this input can need, so one Z_FINISH call must end the
    // stream; total_out then trims the spare room.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) Broken("deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

MemoryFile::MemoryFile(std::string_view bytes) {
    // MFD_CLOEXEC keeps the descriptor out of any program started later.
    fd_ = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd_ < 0) Broken("memfd_create");
    // write may take fewer bytes than asked, so the loop resumes at written; a zero or negative
    // return aborts.
    for (size_t written = 0; written < bytes.size();) {
        ssize_t got = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (got <= 0) Broken("write to memfd");
        written += static_cast<size_t>(got);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

std::vector<std::string> NamesInColumn(std::string_view text, size_t column, size_t lineCount) {
    std::vector<std::string> names;
    size_t lines = 0;
    // Skipped empty and comment lines do not count toward lineCount.
    for (size_t at = 0; at < text.size() && lines < lineCount;) {
        size_t feed = text.find('\n', at);
        std::string_view line = text.substr(at, feed == std::string_view::npos ? std::string_view::npos : feed - at);
        at = feed == std::string_view::npos ? text.size() : feed + 1;
        if (line.empty() || line.front() == '#') continue;
        ++lines;
        size_t begin = 0;
        // Each pass moves begin past one more TAB; for column 2 on "chr1\tx" the second search
        // fails, begin becomes npos and the line gives no name.
        for (size_t i = 0; i < column && begin != std::string_view::npos; ++i) {
            begin = line.find('\t', begin);
            if (begin != std::string_view::npos) ++begin;
        }
        if (begin == std::string_view::npos) continue;
        // When no TAB follows, npos minus begin is a huge count that substr clamps to the line
        // end.
        std::string name(line.substr(begin, line.find('\t', begin) - begin));
        // Strips the CR that CRLF line ends leave behind.
        if (!name.empty() && name.back() == '\r') name.pop_back();
        bool known = false;
        for (const std::string& seen : names) known = known || seen == name;
        if (!known) names.push_back(std::move(name));
    }
    return names;
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace tallowby::fuzz
