// The result window and the sequence isoform chooser driven through their real controls, on the
// example reads searched with the real blastn.

#include "align/SequenceDrawing.h"
#include "align/SequenceResults.h"
#include "align/forms/CDLGBlast.h"
#include "align/forms/CDLGDrawSeq.h"
#include "align/forms/CDLGDrawSeqOpen.h"
#include "align/forms/CDLGDrawSeqOpenSub1.h"
#include "align/forms/CDLGDrawSeqOpenSub1ChooseCircle.h"
#include "align/forms/CDLGDrawSeqOpenSub2.h"
#include "align/forms/CDLGDrawSeqOpenSub3.h"
#include "app/Session.h"
#include "app/forms/FormDialog.h"
#include "base/Workspace.h"
#include "formats/CircleFormat.h"
#include "site/SitePipeline.h"
#include "support/FormWorkspace.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>

namespace tallowby::test {
namespace {

namespace fs = std::filesystem;

// Folder of example data fixed at build time by the TALLOWBY_EXAMPLES macro; the demo FASTA, its
// GTF annotation and the demo query file are read from here.
const std::string kExamples = TALLOWBY_EXAMPLES;

// Copies the text of every row in display order, so a whole list can be compared with one
// EXPECT_EQ; an empty list gives an empty vector.
std::vector<std::string> Texts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row) texts.push_back(list->item(row)->text().toStdString());
    return texts;
}

// Tests here build real forms on the fixture's session and answer each modal form through handlers
// queued by form name on the platform, so a test body mostly runs inside those handlers.
class SequenceInfoTest : public FormWorkspaceTest {
protected:
    // The demo reads searched through the Draw sequence form; `inspect` gets the result window.
    void SearchDemoReads(const std::string& queries, std::function<int(CDLGDrawSeqOpen&)> inspect) {
        // The database copy sits in the workspace's database folder and is indexed with the real
        // makeblastdb using -parse_seqids; a failed indexing makes ASSERT_EQ return from this
        // helper before any form is built.
        std::string database = workspace + "database/CFLAR_HIPK3.fa";
        WriteFile(database, ReadFile(kExamples + "/CFLAR_HIPK3.fa"));
        ASSERT_EQ(RunShell("makeblastdb -in " + ShellQuote(database) + " -dbtype nucl -parse_seqids").status, 0);
        // The handler has to be queued before the click below, because the result window is opened
        // modally from inside drawButton->click() and `inspect` runs while it is open.
        OnForm<CDLGDrawSeqOpen>("CDLGDrawSeqOpen", std::move(inspect));
        CDLGDrawSeq form(session);
        form.databaseEdit->setText(QString::fromStdString(database));
        form.annotationEdit->setText(QString::fromStdString(kExamples + "/CFLAR_HIPK3.gtf"));
        form.annotationTypeList->setCurrentIndex(1);
        form.queryEdit->setPlainText(QString::fromStdString(queries));
        // The click runs the search and opens the result window before it returns, so by the time
        // SearchDemoReads returns the handler has already run and any flag it set can be checked.
        form.drawButton->click();
    }

    // Each call appends one handler to the list the platform keeps for `name`; a test that expects
    // a form to open twice queues two handlers.
    template <typename Form>
    void OnForm(const std::string& name, std::function<int(Form&)> act) {
        platform->modalHandlers[name].push_back([act](ModalForm& modal) {
            // The modal is taken as a DialogModal to reach its dialog, and dynamic_cast then
            // checks it really is a Form; on a mismatch EXPECT_NE fails the test and 0 is returned
            // without calling `act`, so a null form is never used.
            auto* form = dynamic_cast<Form*>(&static_cast<DialogModal&>(modal).Dialog());
            EXPECT_NE(form, nullptr);
            // Whatever `act` returns becomes the handler's result; the chooser handlers return 1
            // after pressing OK, the others return 0.
            return form ? act(*form) : 0;
        });
    }
};

TEST_F(SequenceInfoTest, OpensOnTheCirclePageWithTheBestSiteFirst) {
    // Set inside the handler so the test fails if the result window never opened; otherwise every
    // EXPECT inside the lambda would simply be skipped.
    bool opened = false;
    SearchDemoReads(ReadFile(kExamples + "/demo_queries.fa"), [&](CDLGDrawSeqOpen& window) {
        opened = true;
        EXPECT_EQ(window.windowTitle().toStdString(), "Sequence Info");
        EXPECT_EQ(window.tabs->currentIndex(), 0);
        EXPECT_EQ(window.tabs->tabText(0).toStdString(), " Circle ");
        CDLGDrawSeqOpenSub1& circle = *window.circlePage;
        EXPECT_EQ(Texts(circle.positionList).size(), 2u);
        EXPECT_EQ(Texts(circle.queryList), Texts(circle.drawList));
        EXPECT_TRUE(circle.idInfo->toPlainText().startsWith(QStringLiteral("Query ID: ")));
        // isVisibleTo is measured against the page rather than the screen, so it tells whether the
        // message line would show even though the window is never put on screen; with circle sites
        // present it stays hidden.
        EXPECT_FALSE(circle.messageLine->isVisibleTo(&circle));
        // The demo queries give 2 circle positions but 4 linear ones, matching the summary line's
        // 5 queries with a circle site and 4 with a linear site out of 9.
        EXPECT_EQ(Texts(window.linearPage->positionList).size(), 4u);
        EXPECT_EQ(window.infoPage->summaryLine->text().toStdString(),
                  "There are 9 query sequences, 5 of them contain circle site, 4 of them contain linear site, 0 of "
                  "them don't have match site.");
        return 0;
    });
    EXPECT_TRUE(opened);
    // The streamed text is evaluated only when the expectation fails, so front() is reached only
    // when the message list is not empty.
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts().front();
}

TEST_F(SequenceInfoTest, WithoutCircleSitesItOpensOnTheLinearPage) {
    // A single read that matches only a linear site: the window skips the empty Circle tab and
    // opens on the linear tab (index 1), showing the message line in place of the position list.
    std::string linear = ">SRR2923169.10095503_2\nTCCAAATCCATCACTGTGTTCACATGCGCTACATCATCCAGACTGTTGAA\n";
    SearchDemoReads(linear, [](CDLGDrawSeqOpen& window) {
        EXPECT_EQ(window.tabs->currentIndex(), 1);
        EXPECT_EQ(window.circlePage->messageLine->text().toStdString(), "No circle sites found.");
        EXPECT_FALSE(window.circlePage->positionList->isVisibleTo(window.circlePage));
        EXPECT_EQ(Texts(window.linearPage->positionList), std::vector<std::string>{"HIPK3:82144..82700"});
        return 0;
    });
    // A read with no match at all makes the window open on the third tab (index 2), and one query
    // gives the singular summary line; this second search reuses the same workspace and queues its
    // own handler.
    SearchDemoReads(">nothing\nTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\n", [](CDLGDrawSeqOpen& window) {
        EXPECT_EQ(window.tabs->currentIndex(), 2);
        EXPECT_EQ(window.infoPage->summaryLine->text().toStdString(), "There is a query sequence without match site");
        return 0;
    });
}

TEST_F(SequenceInfoTest, DrawIdsKeepTheirRowsAndTheEmptyListIsRefused) {
    SearchDemoReads(ReadFile(kExamples + "/demo_queries.fa"), [this](CDLGDrawSeqOpen& window) {
        CDLGDrawSeqOpenSub1& circle = *window.circlePage;
        circle.positionList->setCurrentRow(0);
        const std::vector<std::string> queries = Texts(circle.queryList);
        // Emptying the draw list and pressing Draw Circle must be refused with exactly one
        // message, the text checked below.
        circle.delAllButton->click();
        circle.drawSeqButton->setEnabled(true);
        circle.drawCircleButton->click();
        EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please choose at least one Draw ID."});
        // "->" twice adds the row once; the second press selects it.
        circle.queryList->setCurrentRow(1);
        circle.addButton->click();
        circle.addButton->click();
        circle.queryList->setCurrentRow(0);
        circle.addButton->click();
        // The draw list keeps the order of adding, so query 1 comes before query 0, and ChosenRows
        // reports the query-list rows in draw-list order, {1, 0}.
        EXPECT_EQ(Texts(circle.drawList), (std::vector<std::string>{queries[1], queries[0]}));
        EXPECT_EQ(circle.ChosenRows(), (std::vector<int>{1, 0}));
        circle.drawList->setCurrentRow(1);
        // Up on draw row 1 swaps it with row 0, turning {1, 0} into {0, 1}, and the selection
        // follows the moved row to row 0.
        circle.upButton->click();
        EXPECT_EQ(circle.ChosenRows(), (std::vector<int>{0, 1}));
        EXPECT_EQ(circle.drawList->currentRow(), 0);
        circle.upButton->click();  // at the top: nothing moves
        EXPECT_EQ(circle.ChosenRows(), (std::vector<int>{0, 1}));
        // Delete removes the selected draw row (row 0, holding query 0), which leaves {1}.
        circle.deleteButton->click();
        EXPECT_EQ(circle.ChosenRows(), std::vector<int>{1});
        return 0;
    });
}

TEST_F(SequenceInfoTest, SiteInfoAndBlastTakeTheChosenPositionAndQuery) {
    SearchDemoReads(ReadFile(kExamples + "/demo_queries.fa"), [this](CDLGDrawSeqOpen& window) {
        // The site-info form is answered as a plain QDialog, since this test only needs it to open
        // and close.
        OnForm<QDialog>("CDLGSiteInfo", [](QDialog&) { return 0; });
        window.circlePage->positionList->setCurrentRow(1);
        window.circlePage->siteInfoButton->click();
        // Site Info stores the chosen position in session.site; rebuilding the chrom:start..end
        // text from those fields has to give the selected list row back.
        const std::string position = Texts(window.circlePage->positionList)[1];
        EXPECT_EQ(session.site.siteChrom + ":" + std::to_string(session.site.siteStart) + ".." +
                      std::to_string(session.site.siteEnd),
                  position);

        std::string handed;
        // `handed` is captured by reference and filled while the Blast form is open during
        // blastButton->click(), so it is set before the comparison below.
        OnForm<CDLGBlast>("CDLGBlast", [&handed](CDLGBlast& blast) {
            handed = blast.queryEdit->toPlainText().toStdString();
            return 0;
        });
        window.infoPage->queryList->setCurrentRow(0);
        window.infoPage->blastButton->click();
        const std::string query = window.infoPage->queryList->item(0)->text().toStdString();
        // The Blast form receives the chosen query as one FASTA record: ">" and the id, a newline,
        // then the sequence kept in the session's query map, with no trailing newline.
        EXPECT_EQ(handed, ">" + query + "\n" + session.sequenceResults.querySequences[query]);

        window.infoPage->getTextButton->click();
        const std::string table = workspace + "output/blast_result/query_info.txt";
        EXPECT_EQ(platform->opened.back(), table);
        // Taking query.size() + 1 characters covers the first query id plus the tab after it, so
        // the table's first row has to start with that id.
        EXPECT_EQ(ReadFile(table).substr(0, query.size() + 1), query + "\t");
        return 0;
    });
    // modalForms lists every modal opened, in order: the result window first, then the two forms
    // opened from inside it, and nothing else.
    EXPECT_EQ(platform->modalForms, (std::vector<std::string>{"CDLGDrawSeqOpen", "CDLGSiteInfo", "CDLGBlast"}));
}

// Get Table writes the reads per circle site into the file the save dialog names, as seq --table
// does; a cancelled dialog writes nothing.
TEST_F(SequenceInfoTest, GetTableWritesTheSampleTableWhereTheUserChose) {
    SearchDemoReads(ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa"), [this](CDLGDrawSeqOpen& window) {
        const std::string path = workspace + "sample.tsv";
        // No save path has been queued yet, so the save dialog returns none and the table must not
        // be written.
        window.infoPage->getTableButton->click();  // cancelled
        EXPECT_FALSE(fs::exists(path));
        // The queued path is what the next save dialog returns.
        platform->saveFiles.push_back(path);
        window.infoPage->getTableButton->click();
        EXPECT_EQ(platform->saveRequests.back().filter, "Tables (*.tsv);;All Files (*)");
        // A header row, then one row for the single circle site in the BSJ reads; circ_id holds
        // 29741 where the start column holds 29740, one apart.
        EXPECT_EQ(ReadFile(path),
                  "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\tfsj\tratio\tambiguous\tboundaries\tmotif\tshift\n"
                  "HIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\t8\t0\t1.0000\t0\tboth\tAG/GT\t3\n");
        EXPECT_EQ(platform->opened.back(), path);
        return 0;
    });
}

// Draw Circle through the chooser down to the PDF the real Rscript writes.
TEST_F(SequenceInfoTest, DrawCircleWritesTheQueryFilesAndDrawsThroughR) {
    SearchDemoReads(ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa"), [this](CDLGDrawSeqOpen& window) {
        CDLGDrawSeqOpenSub1& circle = *window.circlePage;
        // All the BSJ reads land on one circle position.
        EXPECT_EQ(Texts(circle.positionList), std::vector<std::string>{"HIPK3:29740..30839"});
        bool chose = false;
        OnForm<CDLGDrawSeqOpenSub1ChooseCircle>(
            "CDLGDrawSeqOpenSub1ChooseCircle", [&chose](CDLGDrawSeqOpenSub1ChooseCircle& chooser) {
                chose = true;
                EXPECT_EQ(
                    chooser.heading->text().toStdString(),
                    "There are 2 isoforms on the position HIPK3:29740..30839. Any sets of isoforms could be drawn "
                    "in the order you like.");
                EXPECT_EQ(chooser.drawList->count(), 2);
                EXPECT_TRUE(chooser.chosenQueryText->toPlainText().startsWith(QStringLiteral("Chosen query ID: ")));
                // Emptying the chooser and pressing OK leaves the dialog unaccepted; the refusal
                // message is checked once the result window has closed.
                chooser.delAllButton->click();
                chooser.okButton->click();  // refused: nothing chosen
                EXPECT_NE(chooser.result(), QDialog::Accepted);
                // Adding row 1 of the full list gives one isoform, so the second OK is accepted,
                // and the handler returns 1.
                chooser.allList->setCurrentRow(1);
                chooser.addButton->click();
                chooser.okButton->click();
                return 1;
            });
        // The page's draw list is rebuilt from query rows 0 and 1 so that it holds exactly two
        // entries, which circleDrawList has to match after drawing.
        circle.delAllButton->click();
        circle.queryList->setCurrentRow(0);
        circle.addButton->click();
        circle.queryList->setCurrentRow(1);
        circle.addButton->click();
        circle.drawCircleButton->click();
        EXPECT_TRUE(chose);
        EXPECT_EQ(session.sequenceDraw.circleDrawList.size(), 2u);
        // The output folder is named from the site as chrom_start_end, here HIPK3_29740_30839,
        // under output/R_result.
        const std::string folder = workspace + "output/R_result/HIPK3_29740_30839/";
        EXPECT_TRUE(fs::exists(folder + "info_seqc.txt"));
        EXPECT_TRUE(fs::exists(folder + "info_seql.txt"));
        // A zero exit status from pdfinfo shows that Rscript wrote a readable PDF, and the
        // platform opened that file afterwards.
        EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(folder + "circle_seq.pdf")).status, 0);
        EXPECT_EQ(platform->opened.back(), folder + "circle_seq.pdf");
        return 0;
    });
    // The chooser's refusal is the only message of the whole run; the drawing itself shows none.
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please choose at least one isoform"});
}

// Without a gene the chooser keeps its list controls in place but disabled; one circle takes the
// singular heading, which names the position.
TEST_F(SequenceInfoTest, ChooserHeadingsAndTheSiteWithoutAGene) {
    // The site is set straight on the session, with no search, and the cleared draw order leaves
    // no isoform, which gives the no-gene heading.
    session.site.siteChrom = "HIPK3";
    session.site.siteStart = 29740;
    session.site.siteEnd = 30839;
    session.queryPipeline.drawOrder.clear();
    {
        CDLGDrawSeqOpenSub1ChooseCircle chooser(session);
        EXPECT_EQ(chooser.heading->text().toStdString(), "There is no gene on input site HIPK3:29740..30839.");
        const std::vector<QWidget*> off{chooser.allLabel,   chooser.drawLabel,    chooser.allList,
                                        chooser.drawList,   chooser.addButton,    chooser.upButton,
                                        chooser.downButton, chooser.deleteButton, chooser.delAllButton,
                                        chooser.infoText,   chooser.tabs};
        // isHidden reports only an explicit hide, so every list control must be disabled yet still
        // not hidden, even though the chooser is never shown.
        for (QWidget* control : off) EXPECT_TRUE(!control->isEnabled() && !control->isHidden());
        for (QWidget* control : std::initializer_list<QWidget*>{chooser.okButton, chooser.cancelButton,
                                                                chooser.chosenQueryText, chooser.heading})
            EXPECT_TRUE(control->isEnabled() && !control->isHidden());
    }
    // A single entry in the draw order gives the singular heading that names the position and
    // fills the draw list with that one id.
    session.queryPipeline.drawOrder = {{"HIPK3_ENST00000531504", 0}};
    CDLGDrawSeqOpenSub1ChooseCircle chooser(session);
    EXPECT_EQ(chooser.heading->text().toStdString(), "There is a kind of struct on the position HIPK3:29740..30839.");
    EXPECT_EQ(Texts(chooser.drawList), std::vector<std::string>{"HIPK3_ENST00000531504"});
}

// Eight reads do not fit the default sequence format and a 0.5-wide circle does not fit the circle
// format: each question, answered yes, opens the form of the format that refused, and nothing is drawn.
TEST_F(SequenceInfoTest, ARefusedFitOffersTheFormatThatRefused) {
    SearchDemoReads(ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa"), [this](CDLGDrawSeqOpen& window) {
        CDLGDrawSeqOpenSub1& circle = *window.circlePage;
        // The result page starts with all 8 reads in its draw list.
        EXPECT_EQ(circle.drawList->count(), 8);
        // One chooser handler per Draw Circle click; each presses OK on the list as it stands and
        // returns 1.
        for (int run = 0; run < 2; ++run)
            OnForm<CDLGDrawSeqOpenSub1ChooseCircle>("CDLGDrawSeqOpenSub1ChooseCircle",
                                                    [](CDLGDrawSeqOpenSub1ChooseCircle& chooser) {
                                                        chooser.okButton->click();
                                                        return 1;
                                                    });
        // Both format forms are answered with 0; the test checks only that each was opened.
        OnForm<QDialog>("CDLGSeqDrawFormat", [](QDialog&) { return 0; });
        OnForm<QDialog>("CDLGCircDrawFormat", [](QDialog&) { return 0; });
        // One yes per fit question, so each refusal goes on to open the form of the format that
        // refused.
        platform->answers = {true, true};
        circle.drawCircleButton->click();
        session.formats.circle.circleSpaceFraction = 0.5f;  // two circles take 100 %
        circle.drawCircleButton->click();
        // Neither click may produce the picture.
        EXPECT_FALSE(fs::exists(workspace + "output/R_result/HIPK3_29740_30839/circle_seq.pdf"));
        return 0;
    });
    EXPECT_EQ(platform->modalForms,
              (std::vector<std::string>{"CDLGDrawSeqOpen", "CDLGDrawSeqOpenSub1ChooseCircle", "CDLGSeqDrawFormat",
                                        "CDLGDrawSeqOpenSub1ChooseCircle", "CDLGCircDrawFormat"}));
    const std::vector<std::string> questions = platform->MessageTexts();
    ASSERT_EQ(questions.size(), 2u);
    // rfind with position 0 is a starts-with check; the full text is printed if it fails.
    EXPECT_EQ(questions[0].rfind("There are 8 sequences, ", 0), 0u) << questions[0];
    EXPECT_EQ(questions[1].rfind("There are 2 iosforms, ", 0), 0u) << questions[1];
}

}  // namespace
}  // namespace tallowby::test
