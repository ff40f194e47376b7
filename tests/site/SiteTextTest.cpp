// Cutting pasted site texts into chromosome, start and end.

#include "site/SiteText.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// One pasted text and the three fields it should be cut into.
struct CutCase {
    const char* text;
    const char* chrom;  // nullptr: not cut
    const char* start;
    const char* end;
};

class ChromFieldCut : public ::testing::TestWithParam<CutCase> {};

// ParseSiteText gives no value when the text cannot be cut; otherwise it gives the chromosome,
// start and end as strings.
TEST_P(ChromFieldCut, CutsOnlyLikeSeparatorsOrColonThenDot) {
    const CutCase& c = GetParam();
    std::optional<SiteFields> fields = ParseSiteText(c.text);
    if (!c.chrom) {
        EXPECT_FALSE(fields) << c.text;
        return;
    }
    ASSERT_TRUE(fields) << c.text;
    EXPECT_EQ(fields->chrom, c.chrom);
    EXPECT_EQ(fields->start, c.start);
    EXPECT_EQ(fields->end, c.end);
}

// Cutting happens at the first two '_', ' ', '-' or tab characters, or at ':' followed by '.'.
// Fields need not be numbers ("chrUn_gl000220_1"), and anything after the third field is dropped.
// Mixed or doubled separators, an empty field, or fewer than three fields give no value.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChromFieldCut,
    ::testing::Values(CutCase{"chr1_100_200", "chr1", "100", "200"}, CutCase{"chr1 100 200", "chr1", "100", "200"},
                      CutCase{"chr1-100-200", "chr1", "100", "200"}, CutCase{"chr1\t100\t200", "chr1", "100", "200"},
                      CutCase{"chr1:100.200", "chr1", "100", "200"},
                      CutCase{"chrUn_gl000220_1", "chrUn", "gl000220", "1"},
                      CutCase{"chr1_100_200_300", "chr1", "100", "200"}, CutCase{"chr1:100..200", nullptr, "", ""},
                      CutCase{"chr1:100-200", nullptr, "", ""}, CutCase{"chr1_100", nullptr, "", ""},
                      CutCase{"chr1_100_", nullptr, "", ""}, CutCase{"chr1:100:200", nullptr, "", ""},
                      CutCase{"chr1.100.200", nullptr, "", ""}, CutCase{"chr1__100", nullptr, "", ""},
                      CutCase{"chr1", nullptr, "", ""}, CutCase{"", nullptr, "", ""}));

// A start-field text and the start and end it should split into.
struct SplitCase {
    const char* text;
    const char* start;  // nullptr: not split
    const char* end;
};

class StartFieldSplit : public ::testing::TestWithParam<SplitCase> {};

// SplitStartText gives a start/end pair, or no value when the text cannot be split.
TEST_P(StartFieldSplit, SplitsAtTabHyphenOrUnderscore) {
    auto parts = SplitStartText(GetParam().text);
    if (!GetParam().start) {
        EXPECT_FALSE(parts) << GetParam().text;
        return;
    }
    ASSERT_TRUE(parts) << GetParam().text;
    EXPECT_EQ(parts->first, GetParam().start);
    EXPECT_EQ(parts->second, GetParam().end);
}

// The first tab, '-' or '_' splits the text, and later separators vanish from the end part, so
// "100-2-00" gives "100" and "200". A colon or a space does not split, and an empty side gives no
// value.
INSTANTIATE_TEST_SUITE_P(Texts, StartFieldSplit,
                         ::testing::Values(SplitCase{"100-200", "100", "200"}, SplitCase{"100_200", "100", "200"},
                                           SplitCase{"100--200", "100", "200"}, SplitCase{"100\t200", "100", "200"},
                                           SplitCase{"100-2-00", "100", "200"}, SplitCase{"100:200", nullptr, nullptr},
                                           SplitCase{"100 200", nullptr, nullptr}, SplitCase{"100-", nullptr, nullptr},
                                           SplitCase{"-200", nullptr, nullptr}, SplitCase{"100", nullptr, nullptr}));

}  // namespace
}  // namespace tallowby::test
