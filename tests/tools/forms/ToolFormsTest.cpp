// The tools forms driven through their real controls, on Qt's offscreen platform.

#include "app/Session.h"
#include "app/forms/CTallowbyDlg.h"
#include "base/Records.h"
#include "base/Workspace.h"
#include "support/FormWorkspace.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"
#include "tools/ToolState.h"
#include "tools/forms/CDLGToolsChromLen.h"
#include "tools/forms/CDLGToolsCircleTable.h"
#include "tools/forms/CDLGToolsDistribution.h"
#include "tools/forms/CDLGToolsExpress.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>

namespace tallowby::test {
namespace {

const std::string kHg19Sub = TALLOWBY_TEST_DATA "/genome/reference/hg19sub.fa";
const std::string kChr9 = TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa";
const std::string kChr9Gtf = TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf";
const std::string kFindCirc = TALLOWBY_TEST_DATA "/predictions/ENCODE_HeartF_rep1_sites.bed";

class ToolFormTest : public FormWorkspaceTest {};

// The distribution form filled with chr9's GTF and sequence and the find_circ sites.
void FillDistributionForm(CDLGToolsDistribution& form) {
    // Index 1 of the annotation type list is the GTF choice, as the distribution form test shows
    // when it sets the same index and finds the session's type set to Gtf.
    form.annotationTypeList->setCurrentIndex(1);
    form.annotationEdit->setText(QString::fromStdString(kChr9Gtf));
    form.databaseEdit->setText(QString::fromStdString(kChr9));
    form.predictedEdit->setText(QString::fromStdString(kFindCirc));
}

// Each tool action is found by its object name and triggered, and the modal form it opens must be
// recorded under that same name.
TEST_F(ToolFormTest, TheToolsMenuOpensEveryToolForm) {
    CTallowbyDlg window(session);
    for (const char* form : {"CDLGToolsChromLen", "CDLGToolsExpress", "CDLGToolsDistribution",
                             "CDLGToolsCustomCircStruct", "CDLGToolsCircleTable"}) {
        QAction* action = window.findChild<QAction*>(QString::fromUtf8(form));
        ASSERT_NE(action, nullptr) << form;
        EXPECT_TRUE(action->isEnabled()) << form;
        // The handler queued under the form's name answers its modal run with 0, so the trigger
        // returns without waiting on a user.
        platform->modalHandlers[form].push_back([](ModalForm&) { return 0; });
        action->trigger();
    }
    // The recorded modal forms come in trigger order, one per action, so each action opened
    // exactly its own form.
    EXPECT_EQ(platform->modalForms,
              (std::vector<std::string>{"CDLGToolsChromLen", "CDLGToolsExpress", "CDLGToolsDistribution",
                                        "CDLGToolsCustomCircStruct", "CDLGToolsCircleTable"}));
}

// The form starts from the shared session inputs, and the open button replaces the path with the
// file the platform's next file dialog returns.
TEST_F(ToolFormTest, ChromLengthFormTakesTheChosenDatabaseAndWritesTheTable) {
    session.inputs.databaseLabel = "Database list";
    session.inputs.databasePath = "/data/old.fa";
    CDLGToolsChromLen form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tools Chrom Length");
    EXPECT_EQ(form.databaseLabel->text().toStdString(), "Database list");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/old.fa");
    // The hg19sub file is a single FASTA, so the session format is set to match before the file is
    // chosen.
    session.inputs.databaseFormat = DatabaseFormat::SingleFasta;
    // The next file dialog returns this path.
    platform->openFiles.push_back(kHg19Sub);
    form.databaseOpenButton->click();
    EXPECT_EQ(form.databaseEdit->text().toStdString(), kHg19Sub);
    form.getLengthButton->click();
    // The table goes under the workspace's output tree, and the form opens it once it is written.
    const std::string table = workspace + "output/tools/chrom_len/chrom_len.txt";
    EXPECT_EQ(platform->opened, std::vector<std::string>{table});
    // The table has a "Database:" line with the read path, a header row, then one tab-separated
    // name and length per chromosome in file order.
    EXPECT_EQ(ReadFile(table), "Database:" + kHg19Sub + "\nchrom\tlength\nchr1\t40000\nchr2\t10000\nchr3\t45000\n");
    // The status is set while the reference is read and cleared to empty afterwards, which leaves
    // the form's status line blank too.
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"Reading reference file...", ""}));
    EXPECT_TRUE(form.statusLine->text().isEmpty());
    EXPECT_TRUE(platform->messages.empty());
}

// Drawing with an empty database path only shows a message: no chromosome list is cached and the
// session path stays empty.
TEST_F(ToolFormTest, ChromLengthDrawOfAnEmptyPathOnlySaysSo) {
    CDLGToolsChromLen form(session);
    form.databaseEdit->clear();
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please input database file."});
    EXPECT_TRUE(session.tools.chromListCache.empty());
    EXPECT_EQ(session.inputs.databasePath, "");
}

// The distribution form is filled from the shared session inputs when it is built.
TEST_F(ToolFormTest, DistributionFormOpensWithTheSharedChoicesAndExplainsItself) {
    session.inputs.annotationType = AnnotationType::RefFlat;
    session.inputs.annotationPath = "/data/refFlat.txt";
    session.inputs.databasePath = "/data/g.fa";
    CDLGToolsDistribution form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tools Distribution");
    EXPECT_EQ(form.annotationTypeList->currentText().toStdString(), "refFlat");
    EXPECT_EQ(form.predictToolList->currentText().toStdString(), "find_circ");
    // The prediction tool list holds four tools, with find_circ as the default and CIRCexplorer
    // third.
    EXPECT_EQ(form.predictToolList->count(), 4);
    EXPECT_EQ(form.predictToolList->itemText(2).toStdString(), "CIRCexplorer");
    EXPECT_EQ(form.annotationEdit->text().toStdString(), "/data/refFlat.txt");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/g.fa");
    // Changing the annotation type combo writes the choice straight back to the session inputs.
    form.annotationTypeList->setCurrentIndex(1);
    EXPECT_EQ(session.inputs.annotationType, AnnotationType::Gtf);
    form.helpButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Information);
    // The help message names the PNG output folder under the current workspace.
    EXPECT_EQ(
        platform->messages[0].text,
        "The result will be output under " + workspace +
            "output/tools/circle_distribution/png.\n\nThe outer blue columns and inner red columns represent the "
            "distribution of genes and the density distribution of circRNAs; each track's name stands between its "
            "count scale (0 at its foot, its largest bin at its top), and the centre gives the bin size.");
    platform->openFiles.push_back(kFindCirc);
    form.predictedOpenButton->click();
    EXPECT_EQ(form.predictedEdit->text().toStdString(), kFindCirc);
}

TEST_F(ToolFormTest, DistributionDrawTakesTheTypedPathsAndRunsCircos) {
    // Programs are not run for real; the fake run writes the picture file at the directory in its
    // fifth argument and the name in its seventh, so the form finds a picture to open.
    platform->runProgramsForReal = false;
    platform->fakeRunEffect = [](const std::vector<std::string>& arguments) {
        WriteFile(arguments[4] + arguments[6] + ".png", "picture");
    };
    // One yes answer is queued for the platform's question prompts during the draw.
    platform->answers = {true};
    CDLGToolsDistribution form(session);
    FillDistributionForm(form);
    form.drawButton->click();
    // Drawing copies the typed annotation and database paths into the session inputs.
    EXPECT_EQ(session.inputs.annotationPath, kChr9Gtf);
    EXPECT_EQ(session.inputs.databasePath, kChr9);
    EXPECT_EQ(platform->programRuns.size(), 1u);
    // The opened picture is named after the predicted sites file without its extension.
    EXPECT_EQ(platform->opened, std::vector<std::string>{
                                    workspace + "output/tools/circle_distribution/png/ENCODE_HeartF_rep1_sites.png"});
    EXPECT_TRUE(form.statusLine->text().isEmpty());
}

// The picture format held for the run reaches circos: SVG as chosen, and PNG in place of the PDF
// the other drawings default to.
TEST_F(ToolFormTest, DistributionDrawWritesThePictureFormatHeldForTheRun) {
    platform->runProgramsForReal = false;
    // The fake run picks its extension from the circos.conf the form wrote: .svg when that file
    // contains "svg* = yes", otherwise .png.
    platform->fakeRunEffect = [this](const std::vector<std::string>& arguments) {
        const bool svg = ReadFile(workspace + "output/tools/circle_distribution/circos.conf").find("svg* = yes") !=
                         std::string::npos;
        WriteFile(arguments[4] + arguments[6] + (svg ? ".svg" : ".png"), "picture");
    };
    const std::string pictures = workspace + "output/tools/circle_distribution/png/ENCODE_HeartF_rep1_sites";
    // For each case, the held picture format goes in and the extension of the opened picture is
    // checked: Svg gives .svg, and Pdf gives .png.
    for (const auto& [format, extension] :
         {std::pair{PictureFormat::Svg, ".svg"}, std::pair{PictureFormat::Pdf, ".png"}}) {
        // Each draw appends to the opened list and uses up the queued answer, so both are reset
        // before each case.
        platform->opened.clear();
        platform->answers = {true};
        session.formats.picture.format = format;
        CDLGToolsDistribution form(session);
        FillDistributionForm(form);
        form.drawButton->click();
        EXPECT_EQ(platform->opened, std::vector<std::string>{pictures + extension}) << extension;
    }
}

// The circRNA table form makes the four files of the CIRIquant calls of the example loci and lists
// the table, most reads first; a run cancelled from the progress report writes none of them.
TEST_F(ToolFormTest, CircleTableFormListsTheTableByReadsAndACancelledRunWritesNothing) {
    const std::string examples = TALLOWBY_EXAMPLES;
    CDLGToolsCircleTable form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "circRNA table");
    form.annotationTypeList->setCurrentIndex(1);
    form.annotationEdit->setText(QString::fromStdString(examples + "/CFLAR_HIPK3.gtf"));
    form.predictedEdit->setText(QString::fromStdString(TALLOWBY_TEST_DATA "/predictions/CIRIquant_hipk3_cflar.gtf"));
    form.outputEdit->setText(QString::fromStdString(workspace + "table"));

    // Cancel is clicked while the run reports its progress.
    QObject::connect(form.progressBar, &QProgressBar::valueChanged, form.cancelButton, &QPushButton::click);
    form.runButton->click();
    // The cancelled run leaves no table file on disk and no rows in the view.
    EXPECT_FALSE(std::filesystem::exists(workspace + "table/circles.tsv"));
    EXPECT_EQ(form.tableView->rowCount(), 0);
    // Once the link is removed, the second run goes through to the end.
    QObject::disconnect(form.progressBar, nullptr, form.cancelButton, nullptr);

    form.runButton->click();
    ASSERT_TRUE(std::filesystem::exists(workspace + "table/circles.bed"));
    ASSERT_EQ(form.tableView->rowCount(), 7);
    // Columns are found by their header text, so the checks do not depend on column order; -1
    // means the column was not found.
    int idColumn = -1, readsColumn = -1;
    for (int column = 0; column < form.tableView->columnCount(); ++column) {
        const QString name = form.tableView->horizontalHeaderItem(column)->text();
        if (name == QStringLiteral("circ_id")) idColumn = column;
        if (name == QStringLiteral("reads")) readsColumn = column;
    }
    ASSERT_GE(idColumn, 0);
    ASSERT_GE(readsColumn, 0);
    // By number, not by text: "300" before "165" before "5" before "4".
    EXPECT_EQ(form.tableView->item(0, idColumn)->text().toStdString(), "HIPK3:29741-30839:+");
    EXPECT_EQ(form.tableView->item(1, readsColumn)->text().toStdString(), "165");
    EXPECT_EQ(form.tableView->item(2, readsColumn)->text().toStdString(), "5");
    // The status line reports the seven junctions read.
    EXPECT_NE(form.statusLine->text().toStdString().find("Read 7 junctions"), std::string::npos)
        << form.statusLine->text().toStdString();
}

// With automatic site cutting on, setting "chrom:start..end" in the chrom field splits it across
// the three fields.
TEST_F(ToolFormTest, ExpressionFormCutsTheChromFieldItsOwnWay) {
    session.inputs.annotationType = AnnotationType::Gtf;
    session.inputs.annotationPath = "/data/genes.gtf";
    CDLGToolsExpress form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tools Expression");
    EXPECT_EQ(form.annotationTypeList->currentText().toStdString(), "gtf");
    EXPECT_EQ(form.annotationEdit->text().toStdString(), "/data/genes.gtf");
    form.chromEdit->setText(QStringLiteral("chr1:100..200"));
    EXPECT_EQ(form.chromEdit->text().toStdString(), "chr1");
    EXPECT_EQ(form.startEdit->text().toStdString(), "100");
    EXPECT_EQ(form.endEdit->text().toStdString(), "200");
    form.chromEdit->setText(QStringLiteral("chr2:300-400"));
    // A dash-separated site stays whole here, because only the ".." form is cut.
    EXPECT_EQ(form.chromEdit->text().toStdString(), "chr2:300-400");
    form.startEdit->setText(QStringLiteral("500-600"));  // no start-field split here
    EXPECT_EQ(form.startEdit->text().toStdString(), "500-600");
    // The cut setting is read at edit time, so turning it off on a form that is already built
    // stops later cuts.
    session.inputs.autoSiteCut = false;
    form.chromEdit->setText(QStringLiteral("chr1:100..200"));
    EXPECT_EQ(form.chromEdit->text().toStdString(), "chr1:100..200");
    // Clean empties all three fields and also resets the session's site chrom and end.
    form.cleanButton->click();
    EXPECT_TRUE(form.chromEdit->text().isEmpty() && form.startEdit->text().isEmpty() && form.endEdit->text().isEmpty());
    EXPECT_EQ(session.site.siteChrom, "");
    EXPECT_EQ(session.site.siteEnd, 0);
}

TEST_F(ToolFormTest, ExpressionFormCutsASiteTypedKeyByKeyOnceItIsComplete) {
    CDLGToolsExpress form(session);
    // Each character is inserted on its own, like typing key by key.
    for (QChar key : QStringLiteral("HIPK3:29740..30839")) form.chromEdit->insert(QString(key));
    EXPECT_EQ(form.chromEdit->text().toStdString(), "HIPK3:29740..30839");
    // The end field is still empty, so the partly typed text was not cut along the way.
    EXPECT_TRUE(form.endEdit->text().isEmpty());
    // Emitting editingFinished by hand is what triggers the cut of the finished site.
    form.chromEdit->editingFinished();  // Enter, or the focus leaving the field
    EXPECT_EQ(form.chromEdit->text().toStdString(), "HIPK3");
    EXPECT_EQ(form.startEdit->text().toStdString(), "29740");
    EXPECT_EQ(form.endEdit->text().toStdString(), "30839");
    // Typing on at the end of the chromosome name is no site.
    form.chromEdit->insert(QStringLiteral("b"));
    form.chromEdit->editingFinished();
    EXPECT_EQ(form.chromEdit->text().toStdString(), "HIPK3b");
    EXPECT_EQ(form.endEdit->text().toStdString(), "30839");
}

TEST_F(ToolFormTest, ExpressionFormChoosesItsFilesAndRefusesADrawWithoutThem) {
    CDLGToolsExpress form(session);
    // The two file dialogs take the queued paths in order: linear first, then fusion.
    platform->openFiles = {workspace + "linear.txt", workspace + "fusion.txt"};
    form.linearOpenButton->click();
    form.fusionOpenButton->click();
    EXPECT_EQ(form.linearEdit->text().toStdString(), workspace + "linear.txt");
    EXPECT_EQ(form.fusionEdit->text().toStdString(), workspace + "fusion.txt");
    ASSERT_EQ(platform->openRequests.size(), 2u);
    // The fusion file dialog opens with "*" as its initial name.
    EXPECT_EQ(platform->openRequests[1].initialName, "*");
    form.linearEdit->clear();
    form.fusionEdit->clear();
    form.chromEdit->setText(QStringLiteral("HIPK3"));
    form.startEdit->setText(QStringLiteral("29740"));
    form.endEdit->setText(QStringLiteral("30839"));
    form.annotationTypeList->setCurrentIndex(1);
    form.annotationEdit->setText(QStringLiteral(TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf"));
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Please input at least one file, linear file or fusion file."});
    // The site and annotation fields are written to the session even though the draw is then
    // refused for lack of files.
    EXPECT_EQ(session.site.siteStart, 29740);
    EXPECT_EQ(session.inputs.annotationPath, TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf");
    // The refused draw opens no modal form.
    EXPECT_TRUE(platform->modalForms.empty());
}

}  // namespace
}  // namespace tallowby::test
