// The form "Linear draw format" driven through its real controls offscreen.

#include "base/Records.h"
#include "formats/LinearFormat.h"
#include "formats/ViewerColours.h"
#include "formats/forms/CDLGLinerDrawFormat.h"
#include "formats/forms/ColourSwatchView.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

namespace tallowby::test {
namespace {

class LinearFormatFormTest : public WorkspaceTest {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    void SetUp() override { WorkspaceTest::SetUp(); }
    void TearDown() override { WorkspaceTest::TearDown(); }
    // Builds the expected flat red CDS colours by replacing the session's gene colours, so it must
    // only be called where that overwrite does no harm.
    std::vector<float> FlatRedCds() {
        session.formats.geneColours = GeneColoursOf(true, "red");
        return session.formats.geneColours[kGeneCds];
    }
};

TEST_F(LinearFormatFormTest, OpensOnTheWorkingValuesAndRebuildsTheGeneColours) {
    CDLGLinerDrawFormat form(session);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Linear draw format"));
    // The scheme list has seven fixed entries and takes no typed text, so only listed schemes can
    // be chosen.
    ASSERT_EQ(form.geneColourList->count(), 7);
    EXPECT_EQ(form.geneColourList->itemText(1), QStringLiteral("green & blue"));
    EXPECT_FALSE(form.geneColourList->isEditable());
    EXPECT_EQ(form.geneColourList->currentText(), QStringLiteral("blue"));
    EXPECT_FALSE(form.singleColourBox->isChecked());
    EXPECT_TRUE(form.geneDirectionBox->isChecked());
    EXPECT_TRUE(form.geneNameBox->isChecked());
    EXPECT_FALSE(form.backgroundLinesBox->isChecked());
    EXPECT_FALSE(form.coordinateAxisBox->isChecked());
    ASSERT_EQ(session.formats.geneColours.size(), 5u);
    // Opening rebuilds the gene colours from the working values: shaded blue, 0.1 darkened to
    // 0.08.
    EXPECT_FLOAT_EQ(session.formats.geneColours[kGeneCds][0], 0.08f);  // the shaded blue scheme

    // The first preview comes from a timer once the form has its size.
    QElapsedTimer clock;
    clock.start();
    while (form.preview->Fills().empty() && clock.elapsed() < 2000) QCoreApplication::processEvents();
    // The shaded preview has 50 fills.
    ASSERT_EQ(form.preview->Fills().size(), 50u);
    EXPECT_EQ(form.preview->Fills()[0].colour, (Rgb255{2, 20, 114}));
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(LinearFormatFormTest, RedInSingleColourPreviewsFlatAndApplies) {
    CDLGLinerDrawFormat form(session);
    // Item 4 is "red". Changing the list repaints the preview at once, without the timer.
    form.geneColourList->setCurrentIndex(4);
    ASSERT_EQ(form.preview->Fills().size(), 50u);
    form.singleColourBox->click();
    // In single colour mode the preview shrinks to one flat fill.
    ASSERT_EQ(form.preview->Fills().size(), 1u);
    EXPECT_EQ(form.preview->Fills()[0].colour, (Rgb255{196, 46, 60}));
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(session.formats.linear.singleColour, 1);
    // Apply records the scheme index it applied, and it rebuilds the session's CDS colours to the
    // flat red ones.
    EXPECT_EQ(form.referenceColourIndex, 4);
    EXPECT_EQ(session.formats.geneColours[kGeneCds], FlatRedCds());
}

TEST_F(LinearFormatFormTest, SwitchesReachTheViewerOnlyThroughApply) {
    {
        CDLGLinerDrawFormat form(session);
        form.coordinateAxisBox->click();
        form.backgroundLinesBox->click();
        form.geneColourList->setCurrentIndex(4);  // a list change reads every control
        EXPECT_EQ(session.formats.linear.showCoordinateAxis, 0);
        EXPECT_EQ(session.formats.linear.showBackgroundLines, 0);
        EXPECT_EQ(session.formats.linear.working.coordinateAxis, 1);
    }  // closed without Apply: the applied values stay
    EXPECT_EQ(session.formats.linear.showCoordinateAxis, 0);

    // The next opening shows the working values and already rebuilds the colours from them.
    session.formats.geneColours.clear();
    session.formats.seqColours.clear();
    CDLGLinerDrawFormat form(session);
    EXPECT_TRUE(form.coordinateAxisBox->isChecked());
    EXPECT_EQ(form.geneColourList->currentText(), QStringLiteral("red"));
    ASSERT_EQ(session.formats.geneColours.size(), 5u);
    EXPECT_FLOAT_EQ(session.formats.geneColours[kGeneCds][0], 0.8f);
    EXPECT_EQ(form.referenceColourIndex, 4);
    // Apply copies the working switches into the applied flags the viewer reads.
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(session.formats.linear.showCoordinateAxis, 1);
    EXPECT_EQ(session.formats.linear.showBackgroundLines, 1);
}

TEST_F(LinearFormatFormTest, ApplyWithoutChangesSaysSoAndStillRebuildsTheColours) {
    CDLGLinerDrawFormat form(session);
    // The colours are cleared after opening, so only Apply can refill them, and it does so even
    // when reporting "Not changed!".
    session.formats.geneColours.clear();
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Not changed!"});
    ASSERT_EQ(session.formats.geneColours.size(), 5u);
    EXPECT_FLOAT_EQ(session.formats.geneColours[kGeneCds][0], 0.08f);
}

}  // namespace
}  // namespace tallowby::test
