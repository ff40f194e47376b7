// The Draw sequence form driven through its real controls, with the real blastn.

#include "align/SequenceResults.h"
#include "align/forms/CDLGDrawSeq.h"
#include "app/Session.h"
#include "base/Workspace.h"
#include "support/FormWorkspace.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <sstream>

namespace tallowby::test {
namespace {

// Folder of the example data, fixed when the tests are built.
const std::string kExamples = TALLOWBY_EXAMPLES;

// Each test drives a Draw sequence form over the workspace and scripted platform from
// FormWorkspaceTest.
class DrawSeqFormTest : public FormWorkspaceTest {
protected:
    // The example loci as a BLAST database made by the real makeblastdb in the workspace.
    std::string BuildDatabase() {
        // The example FASTA is copied into the workspace and indexed with -parse_seqids. A failed
        // makeblastdb is recorded, but the path is still returned.
        std::string path = workspace + "database/CFLAR_HIPK3.fa";
        WriteFile(path, ReadFile(kExamples + "/CFLAR_HIPK3.fa"));
        EXPECT_EQ(RunShell("makeblastdb -in " + ShellQuote(path) + " -dbtype nucl -parse_seqids").status, 0);
        return path;
    }
    void FillInputs(CDLGDrawSeq& form, const std::string& database) {
        form.databaseEdit->setText(QString::fromStdString(database));
        form.annotationEdit->setText(QString::fromStdString(kExamples + "/CFLAR_HIPK3.gtf"));
        // Index 1 is the GTF entry, as the session check after a successful draw shows; index 0 is
        // gff3.
        form.annotationTypeList->setCurrentIndex(1);
    }
};

// Annotation type, paths and database label come from the session when the form is built; the
// query field starts empty.
TEST_F(DrawSeqFormTest, OpensWithTheSharedInputs) {
    session.inputs.annotationType = AnnotationType::RefFlat;
    session.inputs.annotationPath = "/data/genes.txt";
    session.inputs.databasePath = "/data/list.txt";
    session.inputs.databaseLabel = "Database list";
    CDLGDrawSeq form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Draw sequence");
    EXPECT_EQ(form.annotationTypeList->currentText().toStdString(), "refFlat");
    EXPECT_EQ(form.annotationEdit->text().toStdString(), "/data/genes.txt");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/list.txt");
    EXPECT_EQ(form.databaseLabel->text().toStdString(), "Database list");
    EXPECT_TRUE(form.queryEdit->toPlainText().isEmpty());
}

TEST_F(DrawSeqFormTest, DrawFindsTheSitesOfTheDemoReads) {
    CDLGDrawSeq form(session);
    FillInputs(form, BuildDatabase());
    form.queryEdit->setPlainText(QString::fromStdString(ReadFile(kExamples + "/demo_queries.fa")));
    // Answers the CDLGDrawSeqOpen modal form with 0, so the draw returns without waiting for a
    // user.
    platform->modalHandlers["CDLGDrawSeqOpen"].push_back([](ModalForm&) { return 0; });
    form.drawButton->click();
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGDrawSeqOpen"});
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts().front();
    const SequenceResults& results = session.sequenceResults;
    // Nine demo reads, two circle sites keyed by chromosome, start and end, and four linear sites.
    EXPECT_EQ(results.querySequences.size(), 9u);
    EXPECT_EQ(results.circleSites.count({"HIPK3", 29740, 30839}), 1u);
    EXPECT_EQ(results.circleSites.count({"CFLAR", 29273, 33731}), 1u);
    EXPECT_EQ(results.linearSites.size(), 4u);
    EXPECT_EQ(form.statusLine->text().toStdString(), "");
    // A successful draw writes the chosen annotation type and path back to the session.
    EXPECT_EQ(session.inputs.annotationType, AnnotationType::Gtf);
    EXPECT_EQ(session.inputs.annotationPath, kExamples + "/CFLAR_HIPK3.gtf");
    // The site form's model is not where the search loaded its chromosomes.
    EXPECT_TRUE(session.annotation.genesByChrom.empty());
    EXPECT_EQ(session.sequenceAnnotation.genesByChrom.count("HIPK3"), 1u);
}

// The checks run in a fixed order: database, then annotation, then query. Each failing step shows
// one message and stops.
TEST_F(DrawSeqFormTest, DrawStopsAtTheFirstFailedCheck) {
    CDLGDrawSeq form(session);
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"Please input database."}));

    // Cleared between steps, so each step's messages are counted on their own.
    platform->Clear();
    FillInputs(form, BuildDatabase());
    form.annotationTypeList->setCurrentIndex(0);  // gff3 for a .gtf file
    form.drawButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    // A .gtf file read as gff3 fails while the annotation loads, with an error box rather than a
    // prompt.
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");

    platform->Clear();
    form.annotationTypeList->setCurrentIndex(1);
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"Please input fasta sequence."}));
    EXPECT_EQ(form.statusLine->text().toStdString(), "");
    // Every failure stops before blastn or the result form.
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_TRUE(platform->modalForms.empty());
}

TEST_F(DrawSeqFormTest, OpenLoadsTheWholeQueryFileAndCleanEmptiesTheField) {
    std::string reads;
    // Bases cycle through A, C, G, T by record. Records are 58 or 59 bytes, about 3,530 in all,
    // which is more than 1000, so the equality below shows a whole-file load.
    for (int i = 0; i < 60; ++i) reads += ">read" + std::to_string(i) + "\n" + std::string(50, "ACGT"[i % 4]) + "\n";
    ASSERT_GT(reads.size(), 1000u);
    WriteFile(workspace + "reads.fa", reads);
    platform->openFiles.push_back(workspace + "reads.fa");
    CDLGDrawSeq form(session);
    form.queryOpenButton->click();
    ASSERT_EQ(platform->openRequests.size(), 1u);
    // The query dialog also offers FASTQ and gzip-compressed reads.
    EXPECT_EQ(
        platform->openRequests[0].filter,
        "(*.fa);;(*.txt);;Reads (*.fa *.fasta *.fq *.fastq *.fa.gz *.fasta.gz *.fq.gz *.fastq.gz);;All Files (*)");
    EXPECT_EQ(form.queryEdit->toPlainText().toStdString(), reads);
    form.cleanButton->click();
    EXPECT_TRUE(form.queryEdit->toPlainText().isEmpty());
}

// Reads opened from a gzip-compressed FASTQ file are searched as they are; the Max span field
// raises the reach, and the status line says how many reads lay beyond it.
TEST_F(DrawSeqFormTest, ReadsFromGzipFastqAndAMaxSpanThatFindsTheFarCircle) {
    std::string fastq;
    std::istringstream fasta(ReadFile(TALLOWBY_TEST_DATA "/sequence/hipk3_29741_71961_reads.fa"));
    // Each FASTA record is assumed to be one header line and one bases line. It becomes a
    // four-line FASTQ record with a length tag and 'F' qualities, and the loop ends when either
    // read fails.
    for (std::string header, bases; std::getline(fasta, header) && std::getline(fasta, bases);)
        fastq += "@" + header.substr(1) + " length=" + std::to_string(bases.size()) + "\n" + bases + "\n+\n" +
                 std::string(bases.size(), 'F') + "\n";
    WriteFile(workspace + "reads.fq", fastq);
    // gzip replaces reads.fq with reads.fq.gz, which is the file the dialog returns.
    ASSERT_EQ(RunShell("gzip " + ShellQuote(workspace + "reads.fq")).status, 0);
    platform->openFiles.push_back(workspace + "reads.fq.gz");
    CDLGDrawSeq form(session);
    FillInputs(form, BuildDatabase());
    form.queryOpenButton->click();
    // The field holds the decompressed FASTQ text exactly.
    EXPECT_EQ(form.queryEdit->toPlainText().toStdString(), fastq);
    // The Max span field starts at 20000.
    EXPECT_EQ(form.maxSpanBox->value(), 20000);

    platform->modalHandlers["CDLGDrawSeqOpen"].push_back([](ModalForm&) { return 0; });
    form.drawButton->click();
    // The circle from 29740 to 71961 spans about 42,221 bases, more than 20000, so no circle is
    // found. Four of the five reads are reported as beyond reach.
    EXPECT_TRUE(session.sequenceResults.circleSites.empty());
    EXPECT_EQ(session.sequenceResults.querySequences.size(), 5u);
    EXPECT_EQ(form.statusLine->text().toStdString(),
              "4 reads have pieces farther apart than 20000 bases; Max span raises the reach.");

    form.maxSpanBox->setValue(50000);
    // Each draw opens the result form once, so the second draw needs its own queued answer.
    platform->modalHandlers["CDLGDrawSeqOpen"].push_back([](ModalForm&) { return 0; });
    form.drawButton->click();
    // At 50000 the 42,221-base span is in reach, the circle is found and the notice clears.
    EXPECT_EQ(session.sequenceResults.circleSites.count({"HIPK3", 29740, 71961}), 1u);
    EXPECT_EQ(form.statusLine->text().toStdString(), "");
    // The field keeps its value for the next opening of the form.
    EXPECT_EQ(session.inputs.chainReach, 50000);
    EXPECT_EQ(CDLGDrawSeq(session).maxSpanBox->value(), 50000);
}

}  // namespace
}  // namespace tallowby::test
