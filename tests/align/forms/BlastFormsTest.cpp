// The "Build index" and "Blast" forms driven through their real controls, with the real
// makeblastdb and blastn.

#include "align/BlastIndex.h"
#include "align/BlastQuery.h"
#include "align/BlastSearch.h"
#include "align/BlastTestSupport.h"
#include "align/forms/CDLGBlast.h"
#include "align/forms/CDLGIndex.h"
#include "app/Session.h"
#include "app/forms/CTallowbyDlg.h"
#include "platform/qt/QtPlatform.h"
#include "support/OtherRun.h"
#include "support/QtApp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tallowby::test {
namespace {

// Each test gets the session, the scripted platform and the workspace path from
// BlastWorkspaceTest, and builds forms on them.
class BlastFormsTest : public BlastWorkspaceTest {
protected:
    // Qt widgets need an application object, so it is ensured before the base fixture runs and
    // before any test constructs a form.
    void SetUp() override {
        EnsureQtApplication();
        BlastWorkspaceTest::SetUp();
    }
    // Indexes kExampleGenome as a single FASTA and stores the path in the session only on success.
    // It then clears the platform's record, so that later checks count only the calls the test
    // itself makes.
    bool BuildExampleDatabase() {
        std::optional<std::string> path = CreateBlastIndex(kExampleGenome, DatabaseFormat::SingleFasta, {});
        if (path) session.inputs.databasePath = *path;
        platform->Clear();
        return path.has_value();
    }
    // Item texts in list order, so that whole lists can be compared with one expectation.
    static std::vector<std::string> Entries(const QComboBox* list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
        return entries;
    }
};

// Both forms are looked up by object name on the main window; a missing action stops the loop at
// that name.
TEST_F(BlastFormsTest, BothFormsAreOnTheMenu) {
    CTallowbyDlg window(session);
    for (const char* name : {"CDLGIndex", "CDLGBlast"}) {
        auto* action = window.findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
}

TEST_F(BlastFormsTest, IndexFormOpensAFastaAndCreatesTheDatabaseTheBlastFormThenShows) {
    // The label is set before the form exists, because the form reads it from the session when it
    // is constructed.
    session.inputs.databaseLabel = "Database(.fa)";
    CDLGIndex index(session);
    EXPECT_EQ(index.windowTitle().toStdString(), "Build index");
    EXPECT_EQ(index.databaseLabel->text().toStdString(), "Database(.fa)");
    // The queued file answers the open dialog that the next click raises.
    platform->openFiles.push_back(kExampleGenome);
    index.openButton->click();
    ASSERT_EQ(platform->openRequests.size(), 1u);
    // The dialog request carries the filter, default extension and initial name; these three
    // checks pin them.
    EXPECT_EQ(platform->openRequests[0].filter, "Files (*.fa);;All Files (*)");
    EXPECT_EQ(platform->openRequests[0].defaultExtension, "fa");
    EXPECT_EQ(platform->openRequests[0].initialName, "*.fa");
    EXPECT_EQ(index.pathEdit->text().toStdString(), kExampleGenome);
    // On success the session points at the copy inside the workspace's database folder, not at the
    // source file. Program runs are printed if the path differs.
    index.createButton->click();
    EXPECT_EQ(session.inputs.databasePath, workspace + "database/CFLAR_HIPK3.fa") << RunsText(platform->programRuns);
    EXPECT_EQ(index.statusLine->text().toStdString(), "Done!");

    // A Blast form opened afterwards picks up the database that the index form stored in the
    // session.
    CDLGBlast blast(session);
    EXPECT_EQ(blast.databaseEdit->text().toStdString(), workspace + "database/CFLAR_HIPK3.fa");
}

// Create while another run writes into the workspace: the form says on its status line that it
// waits, builds once the other run has ended, and lets the workspace go when its action ends, not
// when the form closes.
TEST_F(BlastFormsTest, CreateWaitsForAnotherRunAndHoldsTheWorkspaceOnlyWhileItBuilds) {
    CDLGIndex index(session);
    index.pathEdit->setText(QString::fromStdString(kExampleGenome));
    // OtherRun holds the workspace as another writer until it is stopped.
    OtherRun other(workspace);
    // After 300 ms this thread ends the other run, so the click has to block and wait until then.
    std::thread ending([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Stop();
    });
    index.createButton->click();
    // Joined before the checks, so the other run has surely ended when they are made.
    ending.join();
    EXPECT_EQ(session.inputs.databasePath, workspace + "database/CFLAR_HIPK3.fa") << RunsText(platform->programRuns);
    ASSERT_FALSE(platform->statuses.empty());
    // The waiting notice comes first and appears exactly once, not once per poll while the
    // workspace is busy.
    EXPECT_EQ(platform->statuses.front(), kWaitingForWorkspace);
    EXPECT_EQ(std::count(platform->statuses.begin(), platform->statuses.end(), kWaitingForWorkspace), 1);
    EXPECT_EQ(index.statusLine->text().toStdString(), "Done!");
    // The form is still open here, so a free lock shows that the workspace is released when the
    // action ends.
    EXPECT_TRUE(LockIsFree(workspace));
}

TEST_F(BlastFormsTest, IndexFormBuildsAChromosomeSetUnderItsListLabel) {
    // For a chromosome set the form shows the list label, and the database lands under
    // database/chromosomes/ with the list file's name.
    ChooseDatabaseFormat(session.inputs, DatabaseFormat::ChromosomeSet);
    CDLGIndex index(session);
    EXPECT_EQ(index.databaseLabel->text().toStdString(), "Database list");
    index.pathEdit->setText(QString::fromStdString(kChromSetList));
    index.createButton->click();
    EXPECT_EQ(session.inputs.databasePath, workspace + "database/chromosomes/chromosomes.txt")
        << RunsText(platform->programRuns);
}

TEST_F(BlastFormsTest, IndexFormWithAnEmptyPathAsksForIt) {
    CDLGIndex index(session);
    index.createButton->click();
    // An empty path gives exactly one prompt and leaves the session's database path untouched.
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please input gene reference file."});
    EXPECT_EQ(session.inputs.databasePath, "");
}

// With the GUI's own platform: while makeblastdb runs, the form shows the step on its status line with
// Create disabled; afterwards Create is back and the information box names the database.
TEST_F(BlastFormsTest, IndexFormShowsEachStepWhileItsButtonsWaitForTheRun) {
    // The scripted platform is swapped out for the GUI one and kept, so it can be put back at the
    // end.
    std::unique_ptr<Platform> scripted = InstallPlatform(std::make_unique<QtPlatform>());
    struct Sample {
        std::string status;
        bool createEnabled;
    };
    std::vector<Sample> samples;
    std::string information;
    {
        CDLGIndex index(session);
        index.show();
        index.pathEdit->setText(QString::fromStdString(kExampleGenome));
        QTimer watcher;
        // Fires every 2 ms while the click blocks. A modal box has its text saved and is accepted
        // so that the click can return; otherwise the status line and Create's state are sampled.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                information = box->text().toStdString();
                box->accept();
                return;
            }
            samples.push_back({index.statusLine->text().toStdString(), index.createButton->isEnabled()});
        });
        watcher.start(2);
        index.createButton->click();
        // Stopped as soon as the click returns, so no sample is taken after the run.
        watcher.stop();
        EXPECT_TRUE(index.createButton->isEnabled());
        EXPECT_EQ(index.statusLine->text().toStdString(), "Done!");
    }
    InstallPlatform(std::move(scripted));
    EXPECT_EQ(information, "A database for blast has been built under " + workspace + "database as CFLAR_HIPK3.fa");
    bool sawBuildStep = false;
    // Samples taken after the run show "Done!" with Create enabled again, so only the other steps
    // must show it disabled.
    for (const Sample& sample : samples) {
        if (sample.status == "Making database CFLAR_HIPK3.fa.") sawBuildStep = true;
        if (sample.status != "Done!") {
            EXPECT_FALSE(sample.createEnabled) << sample.status;
        }
    }
    // Polling every 2 ms must catch the makeblastdb step at least once.
    EXPECT_TRUE(sawBuildStep);
    EXPECT_EQ(session.inputs.databasePath, workspace + "database/CFLAR_HIPK3.fa");
}

TEST_F(BlastFormsTest, BlastFormOpensWithItsListsTheDatabaseAndAHandedOverQuery) {
    ChooseDatabaseFormat(session.inputs, DatabaseFormat::ChromosomeSet);
    session.inputs.databasePath = "/data/set/list.txt";
    // The handed-over query has CRLF line ends; the form shows it with LF only and empties the
    // pending slot, so a later opening does not load it again.
    session.blastQuery.pendingBlastQuery = ">handed\r\nACGT";
    CDLGBlast form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Blast");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/set/list.txt");
    EXPECT_EQ(form.databaseLabel->text().toStdString(), "Database list");
    EXPECT_EQ(form.queryEdit->toPlainText().toStdString(), ">handed\nACGT");
    EXPECT_EQ(session.blastQuery.pendingBlastQuery, "");
    // The full choice lists in display order.
    EXPECT_EQ(Entries(form.expectList), (std::vector<std::string>{"1e-200", "1e-100", "1e-50", "1e-20", "1e-10", "1e-5",
                                                                  "1e-1", "1", "10", "100", "1000"}));
    EXPECT_EQ(Entries(form.maxNumberList), (std::vector<std::string>{"1", "5", "10", "20", "50"}));
    EXPECT_EQ(Entries(form.penaltyList), (std::vector<std::string>{"-2", "-3", "-4", "-5"}));
    // A default BlastSettings gives the initial selections. The literal checks below pin those
    // defaults, so a change in them shows up here.
    const BlastSettings defaults;
    EXPECT_EQ(form.expectList->currentText().toStdString(), defaults.evalue);
    EXPECT_EQ(form.maxNumberList->currentText().toStdString(), defaults.number);
    EXPECT_EQ(form.penaltyList->currentText().toStdString(), defaults.penalty);
    EXPECT_EQ(defaults.evalue, "1e-5");
    EXPECT_EQ(defaults.number, "10");
    EXPECT_EQ(defaults.penalty, "-3");
}

TEST_F(BlastFormsTest, QueryOpenLoadsTheWholeFileAndCleanEmptiesIt) {
    std::string reads;
    // Each record is 65 or 66 bytes (">r0\n" or ">r10\n" plus 60 G and a newline), about 2,630
    // bytes in all. The assert keeps the file above 1000 bytes, so the equality below shows that
    // the whole file was loaded.
    for (int i = 0; i < 40; ++i) reads += ">r" + std::to_string(i) + "\n" + std::string(60, 'G') + "\n";
    ASSERT_GT(reads.size(), 1000u);
    WriteFile(workspace + "reads.fa", reads);
    CDLGBlast form(session);
    // Text already in the field is replaced by the file, not added to.
    form.queryEdit->setPlainText(QStringLiteral("replaced"));
    platform->openFiles.push_back(workspace + "reads.fa");
    form.queryOpenButton->click();
    EXPECT_EQ(platform->openRequests.at(0).filter, "(*.fa);;All Files (*)");
    EXPECT_EQ(form.queryEdit->toPlainText().toStdString(), reads);
    // Clean empties the session's last query as well as the field.
    session.blastQuery.blastQueryText = "last search";
    form.cleanButton->click();
    EXPECT_EQ(form.queryEdit->toPlainText().toStdString(), "");
    EXPECT_EQ(session.blastQuery.blastQueryText, "");
}

TEST_F(BlastFormsTest, DatabaseOpenStartsInTheDatabaseFolderAndShowsTheChoice) {
    CDLGBlast form(session);
    platform->openFiles.push_back(workspace + "database/g.fa");
    form.databaseOpenButton->click();
    // The dialog starts in the workspace's database folder, with a trailing slash.
    EXPECT_EQ(platform->openRequests.at(0).initialFolder, workspace + "database/");
    EXPECT_EQ(platform->openRequests.at(0).filter, "Files (*.fa);;All Files (*)");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), workspace + "database/g.fa");
    // The choice is written back to the session as well as shown.
    EXPECT_EQ(session.inputs.databasePath, workspace + "database/g.fa");
}

TEST_F(BlastFormsTest, BlastSearchesWithTheChosenListValuesAndOpensTheResult) {
    // Building first also clears the platform record, so exactly one program run, the blastn
    // search, is counted below.
    ASSERT_TRUE(BuildExampleDatabase());
    CDLGBlast form(session);
    form.queryEdit->setPlainText(QString::fromStdString(Hipk3Query()));
    form.expectList->setCurrentText(QStringLiteral("1e-10"));
    form.maxNumberList->setCurrentText(QStringLiteral("5"));
    form.penaltyList->setCurrentText(QStringLiteral("-2"));
    form.blastButton->click();
    // The streamed text is evaluated only when the expectation fails, so index 0 is read only when
    // a message exists.
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts()[0];
    EXPECT_EQ(session.blastQuery.blastQueryText, Hipk3Query());
    EXPECT_EQ(platform->opened, std::vector<std::string>{BlastResultPath()});
    ASSERT_EQ(platform->programRuns.size(), 1u);
    const std::string run = RunsText(platform->programRuns);
    // The three chosen list values reach the blastn command line in this order; -word_size 20
    // follows without any control being set in this test.
    EXPECT_NE(run.find("-evalue 1e-10 -num_descriptions 5 -penalty -2 -word_size 20"), std::string::npos) << run;
    EXPECT_NE(ReadFile(BlastResultPath()).find(">HIPK3"), std::string::npos);
    // The status line is empty again after a successful search.
    EXPECT_EQ(form.statusLine->text().toStdString(), "");
}

TEST_F(BlastFormsTest, BlastWithAnEmptyQueryAsksForIt) {
    CDLGBlast form(session);
    // A database is filled in, so the empty query is the only check that can fail, and it fails
    // before any program runs.
    form.databaseEdit->setText(QString::fromStdString(kExampleGenome));
    form.blastButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please input fasta sequence."});
    EXPECT_TRUE(platform->programRuns.empty());
}

}  // namespace
}  // namespace tallowby::test
