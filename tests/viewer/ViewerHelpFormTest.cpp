// The viewer help form offscreen, and the calls the site form makes for its linear draw types.

#include "ViewerTestSupport.h"

#include "app/forms/FormCatalog.h"
#include "app/forms/FormDialog.h"
#include "support/QtApp.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/CDLGOpenGLMessage.h"
#include "viewer/forms/ViewerLaunch.h"

#include <GL/freeglut.h>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace tallowby::test {
namespace {

// A fixture for the help form and the viewer opens that run through it, with a scripted platform
// answering modal forms.
class ViewerHelpTest : public ViewerTest {
protected:
    // The Qt application is made once for the suite, before any widget is built.
    static void SetUpTestSuite() { EnsureQtApplication(); }

    // Answers the help form like a user: ticks "Not show again" or not, then OK.
    void QueueHelpAnswer(bool notShowAgain) {
        // Each call queues one handler under the form's name. The handler clicks the box only if
        // its state differs, so it ends at notShowAgain, then presses OK and returns the dialog's
        // result.
        platform->modalHandlers["CDLGOpenGLMessage"].push_back([notShowAgain](ModalForm& form) {
            auto& help = dynamic_cast<CDLGOpenGLMessage&>(static_cast<DialogModal&>(form).Dialog());
            if (help.notShowAgainBox->isChecked() != notShowAgain) help.notShowAgainBox->click();
            help.okButton->click();
            return help.result();
        });
    }
    bool OpenSmallModel() {
        const StructureViewerInput input = SmallModelInput();
        // Opens through the help form in Site mode with the small model's site and locus.
        return ShowViewerHelpThenOpenStructure(session, ViewerMode::Site, input.site, input.locus);
    }
    // Counts the windows shown while armed by CloseNextViewer.
    int windowsOpened = 0;
    void CloseNextViewer() {
        // Arms one callback that closes the next viewer once it is shown, so the open call can
        // return.
        RunWhenViewerShown([this](int window) {
            ++windowsOpened;
            CloseViewerWindow(window);
        });
    }
};

TEST_F(ViewerHelpTest, TellsTheKeysAndIsRegistered) {
    CDLGOpenGLMessage help(session);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Tallowby-Message"));
    EXPECT_EQ(help.helpText->text(),
              QStringLiteral("Press keyboard 's' to save the image, '\u2191' and '\u2193' to "
                             "enlarge and shrink, '\u2190' and '\u2192' to move to left and right."));
    EXPECT_EQ(help.helpText->font().pointSize(), 9);
    EXPECT_EQ(help.notShowAgainBox->text(), QStringLiteral("Not show again"));
    EXPECT_FALSE(help.notShowAgainBox->isChecked());
    // EXPECT_NE against false passes only when the form is built.
    EXPECT_NE(IsFormBuilt(FormId::ViewerHelp), false);  // the site form offers its linear draw types
}

TEST_F(ViewerHelpTest, NotShowAgainKeepsTheHelpAwayForTheRestOfTheRun) {
    QueueHelpAnswer(false);
    CloseNextViewer();
    EXPECT_TRUE(OpenSmallModel());
    // An unticked box leaves the flag at 0; the ticked answer below sets it to 1.
    EXPECT_EQ(session.viewerRun.viewerHelpSuppressed, 0);

    QueueHelpAnswer(true);
    CloseNextViewer();
    EXPECT_TRUE(OpenSmallModel());
    EXPECT_EQ(session.viewerRun.viewerHelpSuppressed, 1);

    CloseNextViewer();
    EXPECT_TRUE(OpenSmallModel());
    // The third open shows no help: two forms are recorded, yet three windows open.
    EXPECT_EQ(platform->modalForms, (std::vector<std::string>{"CDLGOpenGLMessage", "CDLGOpenGLMessage"}));
    EXPECT_EQ(windowsOpened, 3);
    // Run directly, the form closes itself unseen.
    CDLGOpenGLMessage help(session);
    EXPECT_EQ(help.exec(), QDialog::Accepted);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(ViewerHelpTest, LinearPosShowsTheHelpThenTheSiteOnItsChromosome) {
    const std::string databasePath = workspace + "genome.fa";
    session.chromosomeLengths.Record(databasePath, "chrT", 20000);
    QueueHelpAnswer(false);
    std::string title;
    RunWhenViewerShown([&](int window) {
        // Records whether the shown window is 680 pixels wide.
        title = glutGet(GLUT_WINDOW_WIDTH) == 680 ? "680 wide" : "wrong width";
        CloseViewerWindow(window);
    });
    // chrT's length of 20000 was recorded for this database path above.
    EXPECT_TRUE(ShowViewerHelpThenOpenPosition(session, {"chrT", 10000, 11000}, databasePath));
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGOpenGLMessage"});
    EXPECT_EQ(title, "680 wide");
}

}  // namespace
}  // namespace tallowby::test
