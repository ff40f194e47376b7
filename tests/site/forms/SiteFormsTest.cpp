// The site form and the isoform chooser driven through their real controls, down to the PDF that
// the real Rscript draws.

#include "app/Session.h"
#include "app/forms/CDLGConfigDBFormat.h"
#include "app/forms/CDLGErrCircConfig.h"
#include "app/forms/CTallowbyDlg.h"
#include "app/forms/FormCatalog.h"
#include "base/Records.h"
#include "base/Workspace.h"
#include "formats/CircleFormat.h"
#include "genome/AnnotationModel.h"
#include "site/SiteDraw.h"
#include "site/SiteInfo.h"
#include "site/SitePipeline.h"
#include "site/forms/CDLGDrawSite.h"
#include "site/forms/CDLGDrawSiteMulty.h"
#include "site/forms/CDLGSiteInfo.h"
#include "support/FormWorkspace.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// TALLOWBY_EXAMPLES is a string literal that is joined to the file name at compile time.
const std::string kGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
// A hand-made chromosome whose site [16, 26) has AG/GT one base to its right.
const std::string kChrT = TALLOWBY_TEST_DATA "/site_info/chrT";

// Drives a real site form over the session, with a recording platform answering its messages, file
// dialogs and modal forms.
class SiteFormTest : public FormWorkspaceTest {
protected:
    // With autoSiteCut on, plain words and numbers like these are not cut, so each field keeps the
    // text given.
    void TypeSite(CDLGDrawSite& form, const char* chrom, const char* start, const char* end) {
        form.chromEdit->setText(QString::fromUtf8(chrom));
        form.startEdit->setText(QString::fromUtf8(start));
        form.endEdit->setText(QString::fromUtf8(end));
    }
    // Index 1 of the annotation type list is GTF, as the first test shows through
    // session.inputs.annotationType.
    void UseExampleGtf(CDLGDrawSite& form) {
        form.annotationTypeList->setCurrentIndex(1);
        form.annotationEdit->setText(QString::fromStdString(kGtf));
    }
    // The next chooser run: the handler gets the real chooser form.
    void OnChooser(std::function<int(CDLGDrawSiteMulty&)> act) {
        // Adds to the handlers queued under the chooser's form name.
        platform->modalHandlers["CDLGDrawSiteMulty"].push_back([act](ModalForm& modal) {
            // The modal is taken as a DialogModal to reach the dialog it wraps. If that dialog is
            // not a chooser, EXPECT_NE fails and 0 is returned instead of dereferencing null.
            auto* chooser = dynamic_cast<CDLGDrawSiteMulty*>(&static_cast<DialogModal&>(modal).Dialog());
            EXPECT_NE(chooser, nullptr);
            return chooser ? act(*chooser) : 0;
        });
    }
};

// The form's controls start from session.inputs, and changing the type list writes the new type
// back into the session.
TEST_F(SiteFormTest, OpensWithSharedStateAndEmptySite) {
    session.inputs.annotationType = AnnotationType::RefFlat;
    session.inputs.annotationPath = "/data/genes.txt";
    session.inputs.databasePath = "/data/list.txt";
    session.inputs.databaseLabel = "Database list";
    CDLGDrawSite form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Draw site");
    EXPECT_EQ(form.annotationTypeList->currentText().toStdString(), "refFlat");
    EXPECT_EQ(form.drawTypeList->currentText().toStdString(), "Circle");
    EXPECT_EQ(form.annotationEdit->text().toStdString(), "/data/genes.txt");
    EXPECT_EQ(form.databaseEdit->text().toStdString(), "/data/list.txt");
    EXPECT_EQ(form.databaseLabel->text().toStdString(), "Database list");
    EXPECT_TRUE(form.chromEdit->text().isEmpty());
    form.annotationTypeList->setCurrentIndex(1);
    EXPECT_EQ(session.inputs.annotationType, AnnotationType::Gtf);
}

// Entry 0 of the draw type list is enabled regardless. Entries 1 and 2, and the site info button,
// are enabled only if their forms are built.
TEST_F(SiteFormTest, ControlsOfPicturesNotBuiltYetAreDisabled) {
    CDLGDrawSite form(session);
    auto* model = qobject_cast<QStandardItemModel*>(form.drawTypeList->model());
    ASSERT_NE(model, nullptr);
    const bool viewer = IsFormBuilt(FormId::ViewerHelp);
    EXPECT_TRUE(model->item(0)->isEnabled());
    EXPECT_EQ(model->item(1)->isEnabled(), viewer);
    EXPECT_EQ(model->item(2)->isEnabled(), viewer);
    EXPECT_EQ(form.siteInfoButton->isEnabled(), IsFormBuilt(FormId::SiteInfo));
}

// The format handler presses the chromosome-set choice. Afterwards the site form must show
// "Database list" with an empty path, even though the session held a genome path before the action
// ran.
TEST_F(SiteFormTest, DatabaseFormatChosenBeforeShowsInTheSiteForm) {
    CTallowbyDlg window(session);
    platform->modalHandlers["CDLGConfigDBFormat"].push_back([](ModalForm& modal) {
        auto& format = dynamic_cast<CDLGConfigDBFormat&>(static_cast<DialogModal&>(modal).Dialog());
        format.chromSetButton->click();
        return 0;
    });
    std::string caption;
    platform->modalHandlers["CDLGDrawSite"].push_back([&caption](ModalForm& modal) {
        auto& site = dynamic_cast<CDLGDrawSite&>(static_cast<DialogModal&>(modal).Dialog());
        caption = site.databaseLabel->text().toStdString() + "|" + site.databaseEdit->text().toStdString();
        return 0;
    });
    session.inputs.databasePath = "/data/genome.fa";
    // Each form's menu action is found by the form's name as its object name.
    window.findChild<QAction*>(QStringLiteral("CDLGConfigDBFormat"))->trigger();
    window.findChild<QAction*>(QStringLiteral("CDLGDrawSite"))->trigger();
    EXPECT_EQ(caption, "Database list|");
}

// While autoSiteCut is on, a full site set into the chromosome field is cut into all three fields.
// Once it is off, the text stays whole. The clean button empties the fields and the session site.
TEST_F(SiteFormTest, PastedSiteIsCutWhileAutoCutIsOn) {
    CDLGDrawSite form(session);
    form.chromEdit->setText(QStringLiteral("chr1_100_200"));
    EXPECT_EQ(form.chromEdit->text().toStdString(), "chr1");
    EXPECT_EQ(form.startEdit->text().toStdString(), "100");
    EXPECT_EQ(form.endEdit->text().toStdString(), "200");
    session.inputs.autoSiteCut = false;
    form.chromEdit->setText(QStringLiteral("chr2_300_400"));
    EXPECT_EQ(form.chromEdit->text().toStdString(), "chr2_300_400");
    form.startEdit->setText(QStringLiteral("500-600"));  // the start field is split whatever the switch says
    EXPECT_EQ(form.startEdit->text().toStdString(), "500");
    EXPECT_EQ(form.endEdit->text().toStdString(), "600");
    form.cleanButton->click();
    EXPECT_TRUE(form.chromEdit->text().isEmpty());
    EXPECT_EQ(session.site.siteStart, 0);
    EXPECT_EQ(session.site.siteChrom, "");
}

// Keys go to the field that has the focus, as the keyboard sends them.
void TypeKeys(const std::string& keys) {
    // Each key reads the focus again, because a cut moves the focus to the end field partway
    // through the text.
    for (char key : keys) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->insert(QString(QLatin1Char(key)));
    }
}

// Typing "CFLAR_29273_33731" key by key cuts once "CFLAR_29273_3" forms three fields, leaving end
// "3". The focus moves to the end field, so the remaining "3731" lands there and gives 33731.
// "29273-33731" in the start field splits the same way at "29273-3".
TEST_F(SiteFormTest, ASiteTypedKeyByKeyContinuesInTheEndFieldOnceCut) {
    for (const char* field : {"chrom", "start"}) {
        CDLGDrawSite form(session);
        // The form is shown and made active so that setFocus really gives a line edit the focus.
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        (std::string(field) == "chrom" ? form.chromEdit : form.startEdit)->setFocus();
        TypeKeys(std::string(field) == "chrom" ? "CFLAR_29273_33731" : "29273-33731");
        if (std::string(field) == "chrom") {
            EXPECT_EQ(form.chromEdit->text().toStdString(), "CFLAR");
        }
        EXPECT_EQ(form.startEdit->text().toStdString(), "29273") << field;
        EXPECT_EQ(form.endEdit->text().toStdString(), "33731") << field;
    }
}

TEST_F(SiteFormTest, DrawStopsAtTheFirstFailedCheck) {
    CDLGDrawSite form(session);
    TypeSite(form, "HIPK3", "300", "200");
    form.drawButton->click();
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The start site(300) should be smaller than the end site(200)."});
    platform->Clear();
    TypeSite(form, "HIPK3", "100", "200");
    form.annotationTypeList->setCurrentIndex(0);  // gff3, but the file is a .gtf
    form.annotationEdit->setText(QString::fromStdString(kGtf));
    form.drawButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_TRUE(platform->modalForms.empty());
    EXPECT_EQ(form.statusLine->text().toStdString(), "");
}

// The site is long enough to raise a distance question, which the queued answer accepts.
// Cancelling the chooser then ends the draw, with no program run and no further message.
TEST_F(SiteFormTest, ChooserListsHeadingAndInfo) {
    CDLGDrawSite form(session);
    TypeSite(form, "HIPK3", "29740", "71961");
    UseExampleGtf(form);
    platform->answers.push_back(true);  // the distance question
    OnChooser([](CDLGDrawSiteMulty& chooser) {
        EXPECT_EQ(chooser.heading->text().toStdString(),
                  "There are 3 isoforms on input site HIPK3:29740..71961. Any sets of isoforms could be drawn in the "
                  "order you like.");
        EXPECT_EQ(chooser.allList->count(), 3);
        EXPECT_EQ(chooser.drawList->count(), 3);
        EXPECT_EQ(chooser.allList->currentRow(), 0);
        EXPECT_TRUE(chooser.infoText->toPlainText().startsWith(QStringLiteral("( * means having intersection")));
        chooser.tabs->setCurrentIndex(2);
        EXPECT_TRUE(chooser.infoText->toPlainText().endsWith(QStringLiteral("CDS\t124\n\n")))
            << chooser.infoText->toPlainText().toStdString();
        return int(QDialog::Rejected);  // Cancel: nothing is drawn
    });
    form.drawButton->click();
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGDrawSiteMulty"});
    // The status shows the reading message during the load and is cleared to an empty string after
    // it.
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"reading annotation file...", ""}));
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_EQ(platform->messages.size(), 1u);  // only the distance question
}

// The chooser builds its lists from session.sitePipeline, with all three entries listed for
// drawing at first.
TEST_F(SiteFormTest, ChooserListOperations) {
    session.sitePipeline.drawOrder = {{"a", 1}, {"b", 1}, {"c", 1}};
    session.sitePipeline.structureByEntry = {{"a", "CDS\t1\n"}, {"b", "CDS\t1\n"}, {"c", "CDS\t1\n"}};
    CDLGDrawSiteMulty chooser(session);
    auto entries = [&chooser] { return chooser.DrawListEntries(); };
    // Up with no selected row, and up on the first row, leave the order unchanged. Down moves the
    // row and the selection goes with it, and down on the last row does nothing.
    chooser.upButton->click();  // nothing selected: nothing moves
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "c"}));
    chooser.drawList->setCurrentRow(0);
    chooser.upButton->click();
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "c"}));
    chooser.downButton->click();
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(chooser.drawList->currentRow(), 1);
    chooser.drawList->setCurrentRow(2);
    chooser.downButton->click();
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "a", "c"}));
    // Delete removes the selected row, here "c".
    chooser.deleteButton->click();
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "a"}));
    chooser.allList->setCurrentRow(2);
    chooser.addButton->click();  // a new entry lands at its sorted place
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "a", "c"}));
    chooser.allList->setCurrentRow(0);
    chooser.addButton->click();  // already there: only selected
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(chooser.drawList->currentItem()->text().toStdString(), "a");
    // With the draw list emptied, OK shows a message and leaves the result at 0.
    chooser.delAllButton->click();
    chooser.okButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please choose at least one isoform"});
    EXPECT_EQ(chooser.result(), 0);
    chooser.allList->setCurrentRow(1);
    chooser.addButton->click();
    chooser.okButton->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // On OK each drawn entry gets its 0-based row in the draw list and every other entry gets -1;
    // only "b" was drawn, at row 0.
    EXPECT_EQ(session.sitePipeline.drawOrder, (std::map<std::string, int>{{"a", -1}, {"b", 0}, {"c", -1}}));
}

// The heading wording depends on the entry count: one entry, or none.
TEST_F(SiteFormTest, SingleAndNoGeneHeadings) {
    session.site = CurrentSite{"chrX", "5", "9", 5, 9};
    session.sitePipeline.drawOrder = {{"only", 1}};
    {
        CDLGDrawSiteMulty chooser(session);
        EXPECT_EQ(chooser.heading->text().toStdString(), "There is a kind of struct on input site chrX:5..9.");
    }
    session.sitePipeline.drawOrder.clear();
    CDLGDrawSiteMulty chooser(session);
    // The chooser is shown so that isVisible really tells hidden controls apart. With no gene,
    // only OK, Cancel and the circle button stay on screen.
    chooser.show();
    EXPECT_EQ(chooser.heading->text().toStdString(), "There is no gene on input site chrX:5..9.");
    for (QWidget* hidden : std::initializer_list<QWidget*>{chooser.allList, chooser.drawList, chooser.addButton,
                                                           chooser.upButton, chooser.downButton, chooser.deleteButton,
                                                           chooser.delAllButton, chooser.infoText, chooser.tabs,
                                                           chooser.allLabel, chooser.drawLabel, chooser.formatLabel})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(chooser.okButton->isVisible());
    EXPECT_TRUE(chooser.cancelButton->isVisible());
    EXPECT_TRUE(chooser.circleButton->isVisible());
}

// Of the two entries, the chooser moves row 1 above row 0 before OK. This puts the single isoform
// first in info.txt and the '&'-joined shared entry second.
TEST_F(SiteFormTest, DrawMakesTheCirclePdfWithTheRealRscript) {
    CDLGDrawSite form(session);
    TypeSite(form, "HIPK3", "29740", "30839");
    UseExampleGtf(form);
    OnChooser([](CDLGDrawSiteMulty& chooser) {
        EXPECT_EQ(chooser.allList->count(), 2);
        chooser.drawList->setCurrentRow(1);
        chooser.upButton->click();
        chooser.okButton->click();
        return chooser.result();
    });
    form.drawButton->click();
    std::string folder = workspace + "output/R_result/HIPK3_29740_30839/";
    EXPECT_EQ(ReadFile(folder + "info.txt"),
              "2\nHIPK3_ENST00000531504\tHIPK3_ENST00000525975&HIPK3_ENST00000303296&HIPK3_ENST00000379016&"
              "HIPK3_ENST00000456517\nHIPK3_29740_30839\n+\n");
    // The segments add up to the site: 2 + 229 + 868 = 1099 = 30839 - 29740.
    EXPECT_EQ(ReadFile(folder + "HIPK3_ENST00000531504"), "UTR\t2\nCDS\t229\nintergenic\t868\n\n");
    ASSERT_EQ(platform->programRuns.size(), 1u);
    const std::vector<std::string>& run = platform->programRuns[0];
    // The arguments are the script, the result folder without its trailing '/', the circle format
    // settings, and the PDF to write; the PDF is then opened.
    EXPECT_EQ(run, (std::vector<std::string>{"Rscript", workspace + "R_script/Scripts/3D.R",
                                             folder.substr(0, folder.size() - 1),
                                             workspace + "R_script/Setting/circ_format.txt", folder + "circle.pdf"}));
    EXPECT_EQ(platform->opened, std::vector<std::string>{folder + "circle.pdf"});
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts().front();
    // pdfinfo must read the PDF and report exactly one page.
    CommandOutput info = RunShell("pdfinfo " + ShellQuote(folder + "circle.pdf"));
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
}

// OK accepts all 22 circles, which do not fit, so the question comes up and Yes opens the format
// form. No script runs and no info.txt is written, so the fit check comes before any output.
TEST_F(SiteFormTest, TooManyCirclesOfferTheFormatForm) {
    CDLGDrawSite form(session);
    TypeSite(form, "CFLAR", "29273", "33731");
    UseExampleGtf(form);
    OnChooser([](CDLGDrawSiteMulty& chooser) {
        chooser.okButton->click();  // all 22 circles
        return chooser.result();
    });
    bool formatOpened = false;
    platform->modalHandlers["CDLGCircDrawFormat"].push_back([&formatOpened](ModalForm&) {
        formatOpened = true;
        return 0;
    });
    platform->answers.push_back(true);
    form.drawButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Question);
    EXPECT_EQ(platform->messages[0].text.rfind("There are 22 iosforms, the sum of width and interval", 0), 0u);
    EXPECT_TRUE(formatOpened);
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_FALSE(fs::exists(workspace + "output/R_result/CFLAR_29273_33731/info.txt"));
}

TEST_F(SiteFormTest, FailingRscriptIsReportedAndNothingOpens) {
    WriteFile(workspace + "R_script/Scripts/3D.R", "quit(status = 3)\n");
    CDLGDrawSite form(session);
    TypeSite(form, "HIPK3", "29740", "30839");
    UseExampleGtf(form);
    OnChooser([](CDLGDrawSiteMulty& chooser) {
        chooser.okButton->click();
        return chooser.result();
    });
    form.drawButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    std::string folder = workspace + "output/R_result/HIPK3_29740_30839";
    EXPECT_EQ(platform->messages[0].text, "Failed when running\nRscript  \"" + workspace +
                                              "R_script/Scripts/3D.R\"  \"" + folder + "\"  \"" + workspace +
                                              "R_script/Setting/circ_format.txt\"  \"" + folder + "/circle.pdf\".");
    EXPECT_TRUE(platform->opened.empty());
}

// The chrT site [16, 26) has AG/GT one base to its right. The notice's OK button reads "Adjust",
// and pressing it moves the site to 17..27 in the info form, the site form and the session alike,
// without any message.
TEST_F(SiteFormTest, AcceptingTheSiteInfoOfferMovesTheSiteInBothForms) {
    CDLGDrawSite form(session);
    ASSERT_TRUE(form.siteInfoButton->isEnabled());
    TypeSite(form, "chrT", "16", "26");
    form.annotationTypeList->setCurrentIndex(1);
    form.annotationEdit->setText(QString::fromStdString(kChrT + ".gtf"));
    form.databaseEdit->setText(QString::fromStdString(kChrT + ".fa"));
    std::string before, after, noticeButton;
    platform->modalHandlers["CDLGErrCircConfig"].push_back([&noticeButton](ModalForm& modal) {
        auto& notice = dynamic_cast<CDLGErrCircConfig&>(static_cast<DialogModal&>(modal).Dialog());
        noticeButton = notice.okButton->text().toStdString();
        notice.okButton->click();
        return notice.result();
    });
    platform->modalHandlers["CDLGSiteInfo"].push_back([&](ModalForm& modal) {
        auto& info = dynamic_cast<CDLGSiteInfo&>(static_cast<DialogModal&>(modal).Dialog());
        before = info.inputSiteLabel->text().toStdString();
        info.searchButton->click();
        after = info.inputSiteLabel->text().toStdString();
        return 0;
    });
    form.siteInfoButton->click();
    EXPECT_EQ(before, "Input site: chrT:16..26");
    EXPECT_EQ(noticeButton, "Adjust");
    EXPECT_EQ(after, "Input site: chrT:17..27");
    EXPECT_EQ(form.startEdit->text().toStdString(), "17");
    EXPECT_EQ(form.endEdit->text().toStdString(), "27");
    EXPECT_EQ(session.site.siteStart, 17);
    EXPECT_TRUE(platform->messages.empty());
}

// Here the info form is opened on its own over a site stored straight into the session. Cancelling
// the notice leaves the start at 16 and the label unchanged.
TEST_F(SiteFormTest, CancelledOfferKeepsTheSite) {
    session.inputs.annotationType = AnnotationType::Gtf;
    session.inputs.annotationPath = kChrT + ".gtf";
    session.inputs.databasePath = kChrT + ".fa";
    StoreSiteFields(session.site, "chrT", "16", "26");
    platform->modalHandlers["CDLGErrCircConfig"].push_back([](ModalForm& modal) {
        auto& notice = dynamic_cast<CDLGErrCircConfig&>(static_cast<DialogModal&>(modal).Dialog());
        notice.cancelButton->click();
        return notice.result();
    });
    CDLGSiteInfo info(session);
    info.searchButton->click();
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGErrCircConfig"});
    EXPECT_EQ(session.site.siteStart, 16);
    EXPECT_EQ(info.inputSiteLabel->text().toStdString(), "Input site: chrT:16..26");
}

}  // namespace
}  // namespace tallowby::test
