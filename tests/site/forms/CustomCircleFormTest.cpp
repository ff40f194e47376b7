// The custom circle structure form through its real controls: the chosen file, the circle format
// it offers, and the fit question that stops a drawing.

#include "base/Records.h"
#include "base/Workspace.h"
#include "formats/CircleFormat.h"
#include "site/forms/CDLGToolsCustomCircStruct.h"
#include "support/FormWorkspace.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QLineEdit>
#include <QPushButton>

namespace tallowby::test {
namespace {

// Turns off real program runs, so any drawing is only recorded in platform->programRuns.
class CustomCircleFormTest : public FormWorkspaceTest {
protected:
    void SetUp() override {
        FormWorkspaceTest::SetUp();
        platform->runProgramsForReal = false;
    }
};

// The queued openFiles entry answers the file dialog, and openRequests records the filter the form
// passed.
TEST_F(CustomCircleFormTest, OpenShowsTheChosenFileAndCircleOffersTheFormat) {
    CDLGToolsCustomCircStruct form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tools custom circle struct");
    platform->openFiles.push_back(workspace + "info file");
    form.openButton->click();
    EXPECT_EQ(form.infoEdit->text().toStdString(), workspace + "info file");
    ASSERT_EQ(platform->openRequests.size(), 1u);
    EXPECT_EQ(platform->openRequests[0].filter, "Files All Files (*)");
    // The handler stands in for the format form and returns 0; modalForms records the name of each
    // modal form opened.
    platform->modalHandlers["CDLGCircDrawFormat"].push_back([](ModalForm&) { return 0; });
    form.circleButton->click();
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGCircDrawFormat"});
}

// The info file lists the circle count, the tab-joined entries, the site and the strand. Each
// entry file holds a single CDS segment of 10. With circleSpaceFraction at 0.2, five circles do
// not fit, so each draw asks first.
TEST_F(CustomCircleFormTest, CirclesThatDoNotFitAskAndOfferTheFormatOnOk) {
    const std::string folder = workspace + "mine/";
    for (const char* entry : {"A", "B", "C", "D", "E"}) WriteFile(folder + entry, "CDS\t10\n");
    WriteFile(folder + "info", "5\nA\tB\tC\tD\tE\nchr1_1_50\n+\n");
    ASSERT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, 0.2f);
    CDLGToolsCustomCircStruct form(session);
    form.infoEdit->setText(QString::fromStdString(folder + "info"));
    // The answers are used in order. The first draw gets Yes and opens the format form; the second
    // gets No and opens nothing. Neither draw runs a program.
    platform->answers = {true, false};
    platform->modalHandlers["CDLGCircDrawFormat"].push_back([](ModalForm&) { return 0; });
    form.drawButton->click();  // OK: the format form opens
    form.drawButton->click();  // Cancel: nothing opens
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Question);
    // rfind with position 0 matches only at the start, so this checks that the question begins
    // with the expected text.
    EXPECT_EQ(platform->messages[0].text.rfind("There are 5 iosforms", 0), 0u);
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGCircDrawFormat"});
    EXPECT_TRUE(platform->programRuns.empty());
}

}  // namespace
}  // namespace tallowby::test
