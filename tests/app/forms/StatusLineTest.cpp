// Status texts reach the form in front, whatever order forms close in, and a form that asked for a
// result to be opened says where it is when no program here opens it.

#include "align/forms/CDLGDrawSeq.h"
#include "align/forms/CDLGDrawSeqOpen.h"
#include "app/Session.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "platform/qt/QtPlatform.h"
#include "site/forms/CDLGToolsCustomCircStruct.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QLabel>

#include <memory>

namespace tallowby::test {
namespace {

class StatusLineTest : public WorkspaceTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        WorkspaceTest::SetUp();
    }
};

std::string TextOf(const QLabel* line) { return line->text().toStdString(); }

TEST_F(StatusLineTest, TheFormInFrontSaysWhereAResultIsAndTheFormUnderneathGetsItsLineBack) {
    std::unique_ptr<Platform> scripted = InstallPlatform(std::make_unique<QtPlatform>());
    {
        auto search = std::make_unique<CDLGDrawSeq>(session);
        {
            CDLGDrawSeqOpen results(session);
            OpenWithDefaultViewer("/data/reads/circle_seq.pdf");
            EXPECT_EQ(TextOf(results.statusLine), "No program here opens circle_seq.pdf; it is in /data/reads");
            EXPECT_EQ(TextOf(search->statusLine), "");
        }
        SetStatusText("looking for site...");
        EXPECT_EQ(TextOf(search->statusLine), "looking for site...");

        // A form opened later may outlive the one it was opened over.
        auto custom = std::make_unique<CDLGToolsCustomCircStruct>(session);
        search.reset();
        OpenWithDefaultViewer("/data/my circles/circle.pdf");
        EXPECT_EQ(TextOf(custom->statusLine), "No program here opens circle.pdf; it is in /data/my circles");
    }
    SetStatusText("nobody shows this");  // no form is open: no line to write to
    InstallPlatform(std::move(scripted));
}

}  // namespace
}  // namespace tallowby::test
