// Plain files are read through mapped windows of the buffer size: lines, offsets and FASTA records
// come out as from the same text in memory wherever the windows cut it, and a file cut shorter
// while it is read fails the read instead of ending the program.

#include "genome/FastaReader.h"
#include "genome/LineReader.h"
#include "support/TestWorkspace.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

constexpr size_t kWindow = 4096;  // the readers' buffer size, so a window of one page

struct SeenLine {
    std::string text;
    uint64_t start = 0, end = 0, number = 0;
    bool operator==(const SeenLine&) const = default;
};

std::vector<SeenLine> Seen(LineReader& reader) {
    std::vector<SeenLine> lines;
    for (std::string_view line; reader.Next(line);)
        lines.push_back({std::string(line), reader.LineStart(), reader.LineEnd(), reader.LineNumber()});
    return lines;
}

// Lines of many lengths (none, a few bytes, several windows), LF and CR LF, after a byte-order
// mark; a carriage return is the last byte of the first window and its line feed the first of the
// next; no line feed at the end.
std::string LinesAcrossWindows() {
    std::string text = "\xEF\xBB\xBF" + std::string(kWindow - 5, 'a') + "\r\n";
    const size_t lengths[] = {0, 1, 7, 300, 4095, 4096, 4097, 3 * kWindow + 17, 61, 2};
    for (int round = 0; round < 6; ++round)
        for (size_t i = 0; i < std::size(lengths); ++i) {
            text += std::string(lengths[i], static_cast<char>('b' + (round + i) % 20));
            text += (round + i) % 3 == 0 ? "\r\n" : "\n";
        }
    return text + "last line";
}

TEST(MappedReading, GivesTheLinesAndOffsetsOfTheSameTextInMemory) {
    const std::string text = LinesAcrossWindows();
    const std::string path = MakeTempFolder("mapped") + "lines.gtf";
    WriteFile(path, text);
    LineReader memory;
    memory.OpenMemory(text);
    const std::vector<SeenLine> expected = Seen(memory);
    ASSERT_GT(expected.size(), 50u);

    LineReader file(kWindow);
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Seen(file), expected);
    EXPECT_FALSE(file.Failed());

    // A range that starts inside a page and ends windows later, as remembered ranges are read.
    const SeenLine& first = expected[7];
    const SeenLine& last = expected[40];
    ASSERT_TRUE(file.OpenRange(path, first.start, last.end, first.number));
    EXPECT_EQ(Seen(file), std::vector<SeenLine>(expected.begin() + 7, expected.begin() + 41));
}

struct Record {
    std::string header, sequence;
    uint64_t bodyStart = 0, headerStart = 0;
    bool operator==(const Record&) const = default;
};

std::vector<Record> Records(FastaReader& fasta) {
    std::vector<Record> records;
    while (fasta.NextHeader()) {
        Record record{fasta.Header(), {}, fasta.BodyStart(), fasta.HeaderStart()};
        for (std::string_view piece; fasta.NextPiece(piece);) record.sequence.append(piece);
        records.push_back(record);
    }
    return records;
}

TEST(MappedReading, GivesTheFastaRecordsOfTheSameTextInMemory) {
    std::string text = "\xEF\xBB\xBF>one line\r\n" + std::string(3 * kWindow + 5, 'C') + "\r\n>sixty columns\n";
    for (int line = 0; line < 300; ++line) text += std::string(60, "ACGT"[line % 4]) + (line % 7 ? "\n" : " \r\n");
    text += ">last\nAC GT";
    const std::string path = MakeTempFolder("mapped") + "genome.fa";
    WriteFile(path, text);
    FastaReader memory;
    memory.OpenMemory(text);
    const std::vector<Record> expected = Records(memory);
    ASSERT_EQ(expected.size(), 3u);

    FastaReader file(kWindow);
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Records(file), expected);
    EXPECT_EQ(file.DataEnd(), text.size());

    // The second record's body alone, from the byte after its header line.
    ASSERT_TRUE(file.OpenRecordBody(path, expected[1].bodyStart, expected[2].headerStart));
    std::string body;
    for (std::string_view piece; file.NextPiece(piece);) body.append(piece);
    EXPECT_EQ(body, expected[1].sequence);
}

// Another program writing the file anew (cp, a download into the same name) cuts it short while it
// is read: inside the window being read, or before a window still to come. The lines read before
// must not pass for the whole file, and touching the cut pages must not end the program (SIGBUS).
class CutWhileRead : public ::testing::TestWithParam<off_t> {};

TEST_P(CutWhileRead, FailsTheRead) {
    std::string text;
    for (int line = 0; text.size() < 4 * kWindow; ++line) text += "chr1\tline " + std::to_string(line) + "\n";
    const std::string path = MakeTempFolder("mapped") + "cut.gtf";
    WriteFile(path, text);
    LineReader reader(kWindow);
    ASSERT_TRUE(reader.Open(path));
    std::string_view line;
    ASSERT_TRUE(reader.Next(line));
    ASSERT_EQ(::truncate(path.c_str(), GetParam()), 0);
    while (reader.Next(line)) {
    }
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Source().Problem(), "the file was cut shorter while it was read");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CutWhileRead, ::testing::Values(off_t{0}, off_t{10}, off_t{2 * kWindow + 100}));

}  // namespace
}  // namespace tallowby::test
