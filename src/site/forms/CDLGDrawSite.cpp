/*
 * A dialog that takes a site and input files and draws the site as circles, as a linear structure
 * or as a linear position view. Draw reads the three site fields into the session and checks them.
 * It then loads or measures what the chosen picture needs before handing off to the circle drawer
 * or a viewer launcher. Typing a whole site into the chromosome field, or start and end into the
 * start field, spreads it across the fields as the user types. One pointer records the open form
 * for OpenForm.
 */
#include "site/forms/CDLGDrawSite.h"

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "site/SiteCircleDraw.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "site/SitePipeline.h"
#include "site/SiteText.h"
#include "site/forms/SiteCircleFormDraw.h"
#include "viewer/forms/ViewerLaunch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// Each new form sets this, and only the form it still points at clears it. Closing an older form
// therefore leaves a newer one reachable, while closing the newest leaves null even if an older
// one is open.
CDLGDrawSite* gOpenForm = nullptr;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// The current site as Draw stored and checked it.
SiteRange CheckedSite(const CurrentSite& site) { return {site.siteChrom, site.siteStart, site.siteEnd}; }

void EnableItem(QComboBox* list, int index, bool enabled) {
    // Greys out one entry; a combo whose model is not a QStandardItemModel is left as it is.
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model()))
        if (QStandardItem* item = model->item(index)) item->setEnabled(enabled);
}
}  // namespace

CDLGDrawSite::CDLGDrawSite(Session& session, QWidget* parent)
    : FormDialog(FormId::DrawSite, QStringLiteral("Draw site"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildSiteRowWithInfo());
    layout->addSpacing(12);
    layout->addLayout(BuildInputRows(this, session_.inputs));
    layout->addSpacing(12);
    layout->addLayout(BuildDrawRow());
    statusLine = new QLabel;
    layout->addWidget(statusLine);
    setMinimumWidth(520);

    // The linear pictures and the site info come with the viewer and the site analysis forms.
    const bool viewer = IsFormBuilt(FormId::ViewerHelp);
    // Entries 1 and 2 are Linear struct and Linear pos. The combo and the Site Info button are
    // built by the layout calls above, which must run before these calls and the connects.
    EnableItem(drawTypeList, 1, viewer);
    EnableItem(drawTypeList, 2, viewer);
    siteInfoButton->setEnabled(IsFormBuilt(FormId::SiteInfo));

    connect(drawButton, &QPushButton::clicked, this, &CDLGDrawSite::OnDraw);
    connect(siteInfoButton, &QPushButton::clicked, this, &CDLGDrawSite::OnSiteInfo);
    connect(chromEdit, &QLineEdit::textChanged, this, &CDLGDrawSite::OnChromChanged);
    connect(startEdit, &QLineEdit::textChanged, this, &CDLGDrawSite::OnStartChanged);

    gOpenForm = this;
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGDrawSite::~CDLGDrawSite() {
    if (gOpenForm == this) gOpenForm = nullptr;
}

CDLGDrawSite* CDLGDrawSite::OpenForm() { return gOpenForm; }

void CDLGDrawSite::ShowSiteNumbers(const std::string& startText, const std::string& endText) {
    // setText emits textChanged, so a start text holding a separator is cut again by
    // OnStartChanged.
    startEdit->setText(ToQt(startText));
    endEdit->setText(ToQt(endText));
}

QLayout* CDLGDrawSite::BuildSiteRowWithInfo() {
    QGridLayout* grid = BuildSiteRow(this, session_.site);
    siteInfoButton = new QPushButton(QStringLiteral("Site Info"));
    grid->addWidget(siteInfoButton, 1, 6);
    return grid;
}

QLayout* CDLGDrawSite::BuildDrawRow() {
    annotationTypeList = MakeAnnotationTypeList(this, session_.inputs);
    drawTypeList = new QComboBox;
    // OnDraw relies on this order: index 0 for circle, 1 for linear structure, 2 for linear
    // position.
    drawTypeList->addItems({QStringLiteral("Circle"), QStringLiteral("Linear struct"), QStringLiteral("Linear pos")});
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Anno file type")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Draw type")), 0, 1);
    grid->addWidget(annotationTypeList, 1, 0);
    grid->addWidget(drawTypeList, 1, 1);
    grid->setColumnStretch(2, 1);
    // The draw button spans both rows in column 3, and the stretched column 2 keeps it at the
    // right.
    grid->addWidget(drawButton, 0, 3, 2, 1);
    return grid;
}

void CDLGDrawSite::ReadSiteFields() {
    StoreSiteFields(session_.site, chromEdit->text().toStdString(), startEdit->text().toStdString(),
                    endEdit->text().toStdString());
}

void CDLGDrawSite::OnDraw() {
    ReadSiteFields();
    FormState& state = session_.inputs;
    const int drawType = drawTypeList->currentIndex();
    // The position view needs only the database and the chromosome length, so the annotation path
    // is neither read nor stored.
    if (drawType == 2) {
        state.databasePath = databaseEdit->text().toStdString();
        if (CheckSiteAndMeasureChromosome(session_.chromosomeLengths, session_.site, state.Database()))
            ShowViewerHelpThenOpenPosition(session_, CheckedSite(session_.site), state.databasePath);
        return;
    }
    state.annotationPath = annotationEdit->text().toStdString();
    if (drawType == 0) {
        DrawCircle();
        return;
    }
    // The locus is copied out of the annotation just loaded into the session, so the viewer does
    // not depend on the model afterwards.
    if (CheckSiteAndLoadAnnotation(session_.site, state.annotationPath, state.annotationType, session_.annotation))
        ShowViewerHelpThenOpenStructure(
            session_, ViewerMode::Site, CheckedSite(session_.site),
            FindViewerLocus(session_.annotation, session_.inputs.annotationType, CheckedSite(session_.site)));
}

void CDLGDrawSite::DrawCircle() { DrawSiteCirclesFromForm(session_, session_.site); }

void CDLGDrawSite::OnSiteInfo() {
    ReadSiteFields();
    const CurrentSite& site = session_.site;
    // The site must pass its checks before any path is stored or the info form opens.
    if (!CheckSite(site.siteChrom, site.siteStartText, site.siteEndText, site.siteStart, site.siteEnd)) return;
    session_.inputs.annotationPath = annotationEdit->text().toStdString();
    session_.inputs.databasePath = databaseEdit->text().toStdString();
    if (!CheckInput(session_.inputs.databasePath, "database file", InputKind::File)) return;
    RunForm(FormId::SiteInfo, session_);
}

void CDLGDrawSite::OnChromChanged(const QString& text) {
    if (!session_.inputs.autoSiteCut) return;
    // The raw text is stored even when it does not parse as a whole site.
    session_.site.siteChrom = text.toStdString();
    std::optional<SiteFields> fields = ParseSiteText(text.toStdString());
    if (!fields) return;
    // Each setText re-enters a slot. The cut chromosome holds no separator, so this slot stores it
    // in siteChrom and stops at the parse, and OnStartChanged stops on the bare start.
    chromEdit->setText(ToQt(fields->chrom));
    startEdit->setText(ToQt(fields->start));
    endEdit->setText(ToQt(fields->end));
    // A site typed key by key is cut at the end part's first character: the rest belongs there.
    if (chromEdit->hasFocus()) {
        endEdit->setFocus();
        // end(false) puts the cursor after the last character without selecting anything.
        endEdit->end(false);
    }
}

// Unlike the chromosome field, this cut does not depend on autoSiteCut.
void CDLGDrawSite::OnStartChanged(const QString& text) {
    auto parts = SplitStartText(text.toStdString());
    if (!parts) return;
    // Setting the bare start re-enters this slot, which finds no separator and returns.
    endEdit->setText(ToQt(parts->second));
    startEdit->setText(ToQt(parts->first));
    // As in the chromosome field: a start typed key by key is cut at the end's first digit, and
    // the keys that follow belong to the end.
    if (startEdit->hasFocus()) {
        endEdit->setFocus();
        endEdit->end(false);
    }
}

namespace {
// Pairs FormId::DrawSite with a factory that builds this form with no parent widget.
const FormRegistration kRegistration{FormId::DrawSite, [](Session& session) { return new CDLGDrawSite(session); }};
}  // namespace

}  // namespace tallowby
