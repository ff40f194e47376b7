// Batch drawings follow the circle format file as the user edited it.

#include "base/Records.h"
#include "formats/CircleFormat.h"
#include "formats/CircleFormatAdopt.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

// Each case pairs a file text with whether adoption must succeed, plus the fraction and draw2D
// value the state must hold afterwards.
struct AdoptCase {
    const char* file;
    bool adopted;
    float fraction;
    int draw2D;
};

class AdoptCircleFormat : public WorkspaceTest, public ::testing::WithParamInterface<AdoptCase> {};

TEST_P(AdoptCircleFormat, TakesFractionAndScriptFromTheFile) {
    // Draw2D is reset to 0 first so that an adopted "2D" line shows up as a change and a refused
    // file visibly leaves it at 0.
    session.formats.circle.circleDraw2D = 0;
    WriteFile(workspace + "circ_format.txt", GetParam().file);
    EXPECT_EQ(AdoptCircleFormatFile(workspace + "circ_format.txt", session.formats.circle), GetParam().adopted)
        << GetParam().file;
    // Where a file is adopted, the fraction is (site width + interval) / 50: (10 + 10) / 50 = 0.4
    // and (2.5 + 0) / 50 = 0.05.
    EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, GetParam().fraction) << GetParam().file;
    EXPECT_EQ(session.formats.circle.circleDraw2D, GetParam().draw2D) << GetParam().file;
}

// CRLF endings and a missing final newline are accepted. A missing sixth line, a non-numeric
// value, a space instead of the tab, an unknown draw mode, inf, nan, 1e300 beyond float range, or
// an empty file are all refused. A refused file leaves both fraction and draw2D unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, AdoptCircleFormat,
    ::testing::Values(AdoptCase{"Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n", true, 0.2f, 0},
                      AdoptCase{"Red\r\n10_4\t10_10\r\nclockwise\r\nno_UTR\r\nshow_gene_direction\r\n2D\r\n", true,
                                0.4f, 1},
                      AdoptCase{"Blue\n8_4\t2.5_0\nunclockwise\nshow_UTR\nno_gene_direction\n2D", true, 0.05f, 1},
                      AdoptCase{"Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4\t5_x\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4 5_5\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n4D\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4\tinf_5\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4\t5_nan\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n", false, 0.2f, 0},
                      AdoptCase{"Blue\n10_4\t1e300_5\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n", false, 0.2f, 0},
                      AdoptCase{"", false, 0.2f, 0}));

using AdoptMissingFile = WorkspaceTest;

TEST_F(AdoptMissingFile, ChangesNothing) {
    // An absent file reports false and leaves the default fraction of 0.2.
    EXPECT_FALSE(AdoptCircleFormatFile(workspace + "absent.txt", session.formats.circle));
    EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, 0.2f);
}

}  // namespace
}  // namespace tallowby::test
