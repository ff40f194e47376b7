// A pipe (process substitution, a FIFO, standard input) is read as a stream: the same lines as the
// same bytes in a file, plain or gzip, with or without a byte-order mark; a truncated gzip pipe
// fails as the file does; and a pipe is never read in parts.

#include "GzipText.h"
#include "genome/ByteSource.h"
#include "genome/LineReader.h"
#include "support/TestWorkspace.h"

#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

struct ReadOutcome {
    std::vector<std::string> lines;
    bool failed = false;
    std::string problem;
    bool operator==(const ReadOutcome&) const = default;
};

ReadOutcome ReadAll(const std::string& path) {
    ReadOutcome outcome;
    LineReader reader(4096);
    if (!reader.Open(path)) return {{}, true, reader.Source().Problem()};
    for (std::string_view line; reader.Next(line);) outcome.lines.emplace_back(line);
    outcome.failed = reader.Failed();
    outcome.problem = reader.Source().Problem();
    return outcome;
}

// The bytes written into a pipe by another thread while the reader reads its /dev/fd name: the
// pipe holds 64 KB, so a larger text is read while it is still being written.
ReadOutcome ReadThroughPipe(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::thread writer([&bytes, end = ends[1]] {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t wrote = ::write(end, bytes.data() + done, std::min<size_t>(bytes.size() - done, 5000));
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
        ::close(end);
    });
    ReadOutcome outcome = ReadAll("/dev/fd/" + std::to_string(ends[0]));
    ::close(ends[0]);  // a reader that stopped early must not leave the writer blocked
    writer.join();
    return outcome;
}

std::string ManyLines() {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "HIPK3\tline " + std::to_string(i) + (i % 7 ? "\n" : "\r\n");
    return text;
}

struct StreamCase {
    const char* name;
    std::string bytes;
};

std::vector<StreamCase> StreamCases() {
    const std::string text = ManyLines();
    const std::string packed = Gzipped(text);
    return {
        {"Plain", text},
        {"ByteOrderMark", "\xEF\xBB\xBF" + text},
        {"Gzip", packed},
        {"GzipOfAByteOrderMark", Gzipped("\xEF\xBB\xBF" + text)},
        {"TwoGzipMembers", packed + Gzipped("last\n")},
        {"GzipThenBytesThatStartNoMember", packed + "trailing\n"},
        {"TruncatedGzip", packed.substr(0, packed.size() / 2)},
        {"GzipMagicAlone", "\x1f\x8b"},
        {"OneByte", "x"},
        {"Empty", ""},
    };
}

class StreamReading : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamReading, GivesWhatTheSameBytesInAFileGive) {
    const std::string path = MakeTempFolder("stream") + "bytes.txt";
    WriteFile(path, GetParam().bytes);
    const ReadOutcome fromFile = ReadAll(path);
    const ReadOutcome fromPipe = ReadThroughPipe(GetParam().bytes);
    EXPECT_EQ(fromPipe.lines, fromFile.lines);
    EXPECT_EQ(fromPipe.failed, fromFile.failed) << fromPipe.problem << " / " << fromFile.problem;
    if (std::string_view(GetParam().name) == "TruncatedGzip") {
        EXPECT_TRUE(fromPipe.failed);
        EXPECT_NE(fromPipe.problem.find("truncated"), std::string::npos) << fromPipe.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, StreamReading, ::testing::ValuesIn(StreamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamReadingParts, APipeIsNotReadInParts) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "abc\n", 4), 4);
    ::close(ends[1]);
    ByteSource source;
    EXPECT_FALSE(source.OpenRange("/dev/fd/" + std::to_string(ends[0]), 1, 3));
    EXPECT_NE(source.Problem().find("not a regular file"), std::string::npos) << source.Problem();
    ::close(ends[0]);
}

}  // namespace
}  // namespace tallowby::test
