// The tools forms driven through their real controls, on Qt's offscreen platform.

#include "app/Records.h"
#include "app/SharedState.h"
#include "app/Workspace.h"
#include "app/forms/CTallowbyDlg.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"
#include "tools/ToolState.h"
#include "tools/forms/CDLGToolsChromLen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallowby::test {
namespace {

const std::string kHg19Sub = TALLOWBY_TEST_DATA "/genome/reference/hg19sub.fa";

class ToolFormTest : public WorkspaceTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        WorkspaceTest::SetUp();
        StartOptions options;
        options.workspace = workspace;
        ASSERT_TRUE(StartWorkspace(options));
        platform->Clear();
    }
};

TEST_F(ToolFormTest, TheToolsMenuOpensEveryToolForm) {
    CTallowbyDlg window;
    for (const char* form : {"CDLGToolsChromLen"}) {
        QAction* action = window.findChild<QAction*>(QString::fromUtf8(form));
        ASSERT_NE(action, nullptr) << form;
        EXPECT_TRUE(action->isEnabled()) << form;
        platform->modalHandlers[form].push_back([](ModalForm&) { return 0; });
        action->trigger();
    }
    EXPECT_EQ(platform->modalForms, (std::vector<std::string>{"CDLGToolsChromLen"}));
}

TEST_F(ToolFormTest, ChromLengthFormTakesTheChosenDatabaseAndWritesTheTable) {
    Shared().databaseLabel = "Database list";
    Shared().databasePath = "/data/old.fa";
    CDLGToolsChromLen form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Tools Chrom Length");
    EXPECT_EQ(form.databaseLabel->text().toStdString(), "Database list");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/old.fa");
    Shared().databaseFormat = DatabaseFormat::SingleFasta;
    platform->openFiles.push_back(kHg19Sub);
    form.databaseOpenButton->click();
    EXPECT_EQ(form.databaseEdit->text().toStdString(), kHg19Sub);
    form.getLengthButton->click();
    const std::string table = workspace + "output/tools/chrom_len/chrom_len.txt";
    EXPECT_EQ(platform->opened, std::vector<std::string>{table});
    EXPECT_EQ(ReadFile(table), "Database:" + kHg19Sub + "\nchrom\tlength\nchr1\t40000\nchr2\t10000\nchr3\t45000\n");
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"Reading reference file...", ""}));
    EXPECT_TRUE(form.statusLine->text().isEmpty());
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(ToolFormTest, ChromLengthDrawOfAnEmptyPathOnlySaysSo) {
    CDLGToolsChromLen form;
    form.databaseEdit->clear();
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please input database file."});
    EXPECT_TRUE(Tools().chromListCache.empty());
    EXPECT_EQ(Shared().databasePath, "");
}

}  // namespace
}  // namespace tallowby::test
