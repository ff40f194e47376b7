// A batch drawing takes the sequence fraction and the gene radius from seq_format.txt as the user
// left it; a file that does not read as the format changes nothing.

#include "formats/SequenceFormat.h"
#include "formats/SequenceFormatAdopt.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

struct AdoptCase {
    const char* name;
    const char* text;
    bool adopted;
    float fraction, radius;  // the state afterwards
};

class SequenceFormatAdopt : public WorkspaceTest, public ::testing::WithParamInterface<AdoptCase> {};

TEST_P(SequenceFormatAdopt, TakesLinesTwoAndFiveOrNothing) {
    const AdoptCase& c = GetParam();
    session.formats.sequence = SequenceFormat{};
    WriteFile(workspace + "seq_format.txt", c.text);
    EXPECT_EQ(AdoptSequenceFormatFile(workspace + "seq_format.txt", session.formats.sequence), c.adopted);
    EXPECT_FLOAT_EQ(session.formats.sequence.sequenceSpaceFraction, c.fraction);
    EXPECT_FLOAT_EQ(session.formats.sequence.sequenceGeneRadius, c.radius);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SequenceFormatAdopt,
    ::testing::Values(
        AdoptCase{"Default", "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n", true, 0.08f, 0.8f},
        AdoptCase{"TypedValuesAndCrLf", "Red\r\n2.5_1\r\nno_mis\r\nno_gap\r\n0.55\r\n", true, 0.07f, 0.55f},
        AdoptCase{"NoIntervalAtAll", "Red\n4_0\nshow_mis\nshow_gap\n0.9\n", true, 0.08f, 0.9f},
        AdoptCase{"FourLines", "Red\n4_0\nshow_mis\nshow_gap\n", false, 0.08f, 0.8f},
        AdoptCase{"WidthWithoutInterval", "Red\n4\nshow_mis\nshow_gap\n0.8\n", false, 0.08f, 0.8f},
        AdoptCase{"ZeroWidth", "Red\n0_2\nshow_mis\nshow_gap\n0.8\n", false, 0.08f, 0.8f},
        AdoptCase{"NegativeInterval", "Red\n2_-1\nshow_mis\nshow_gap\n0.8\n", false, 0.08f, 0.8f},
        AdoptCase{"RadiusText", "Red\n2_2\nshow_mis\nshow_gap\nwide\n", false, 0.08f, 0.8f},
        AdoptCase{"RadiusBeyondTheCircle", "Red\n2_2\nshow_mis\nshow_gap\n1.2\n", false, 0.08f, 0.8f},
        // Found by fuzzing: strtod reads these, and a NaN passes every bound.
        AdoptCase{"RadiusNotANumber", "Red\n2_2\nshow_mis\nshow_gap\nnan\n", false, 0.08f, 0.8f},
        AdoptCase{"WidthNotANumber", "Red\nnan_2\nshow_mis\nshow_gap\n0.5\n", false, 0.08f, 0.8f},
        AdoptCase{"WidthInfinite", "Red\ninf_2\nshow_mis\nshow_gap\n0.5\n", false, 0.08f, 0.8f},
        // Also found by fuzzing: numbers that are fine as doubles but not as the floats kept.
        AdoptCase{"RadiusBelowTheFloatRange", "Red\n2_2\nshow_mis\nshow_gap\n0x1p-322\n", false, 0.08f, 0.8f},
        AdoptCase{"WidthBeyondTheFloatRange", "Red\n1e300_2\nshow_mis\nshow_gap\n0.5\n", false, 0.08f, 0.8f},
        AdoptCase{"Empty", "", false, 0.08f, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

class SequenceFormatAdoptMissing : public WorkspaceTest {};

TEST_F(SequenceFormatAdoptMissing, ChangesNothing) {
    session.formats.sequence = SequenceFormat{};
    EXPECT_FALSE(AdoptSequenceFormatFile(workspace + "missing.txt", session.formats.sequence));
    EXPECT_FLOAT_EQ(session.formats.sequence.sequenceGeneRadius, 0.8f);
}

}  // namespace
}  // namespace tallowby::test
