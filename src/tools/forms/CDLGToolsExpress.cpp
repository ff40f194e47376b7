/*
 * Builds the Tools Expression dialog: a site row from SiteFieldRow over the session site, then
 * annotation, linear and fusion file rows and a Draw button. The Chrom field may hold a whole site
 * text, which CutChromText splits into chrom, start and end when the session's autoSiteCut is on,
 * and OnChromChanged decides when that cut happens. OnDraw stores the site fields and the
 * annotation path in the session and lets PrepareExpressionView fill the shared tool state. On
 * success it opens the structure viewer in Express mode with the locus found around the site and
 * the linear and fusion values.
 */
#include "tools/forms/CDLGToolsExpress.h"

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "app/forms/QueryInputRows.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "tools/Expression.h"
#include "viewer/forms/ViewerLaunch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CDLGToolsExpress::CDLGToolsExpress(Session& session, QWidget* parent)
    : FormDialog(FormId::ExpressionTool, QStringLiteral("Tools Expression"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildSiteRow(this, session_.site));
    layout->addSpacing(12);
    layout->addLayout(BuildFileRows());
    statusLine = new QLabel;
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);
    setMinimumWidth(540);

    FormState& state = session_.inputs;
    // Only the annotation path is restored from the session; both expression fields start empty.
    if (!state.annotationPath.empty()) annotationEdit->setText(ToQt(state.annotationPath));

    // A pasted or set text is cut at once through textChanged, while typed text is cut by
    // editingFinished when Return is pressed or focus leaves.
    connect(chromEdit, &QLineEdit::textChanged, this, &CDLGToolsExpress::OnChromChanged);
    connect(chromEdit, &QLineEdit::editingFinished, this, &CDLGToolsExpress::CutChromText);
    connect(annotationOpenButton, &QPushButton::clicked, this, [this] {
        if (ChooseAnnotationFile(session_.inputs)) annotationEdit->setText(ToQt(session_.inputs.annotationPath));
    });
    // Both expression rows share one chooser, which writes into whichever field it is given.
    connect(linearOpenButton, &QPushButton::clicked, this, [this] { OpenExpressionFile(linearEdit); });
    connect(fusionOpenButton, &QPushButton::clicked, this, [this] { OpenExpressionFile(fusionEdit); });
    connect(drawButton, &QPushButton::clicked, this, &CDLGToolsExpress::OnDraw);
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGToolsExpress::~CDLGToolsExpress() = default;

QLayout* CDLGToolsExpress::BuildFileRows() {
    annotationEdit = new QLineEdit;
    annotationOpenButton = new QPushButton(QStringLiteral("Open"));
    linearEdit = new QLineEdit;
    linearOpenButton = new QPushButton(QStringLiteral("Open"));
    fusionEdit = new QLineEdit;
    fusionOpenButton = new QPushButton(QStringLiteral("Open"));
    annotationTypeList = MakeAnnotationTypeList(this, session_.inputs);
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Gene annotation file")), 0, 0);
    grid->addWidget(annotationEdit, 1, 0);
    grid->addWidget(annotationOpenButton, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Linear express file")), 2, 0);
    grid->addWidget(linearEdit, 3, 0);
    grid->addWidget(linearOpenButton, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fusion express file")), 4, 0);
    grid->addWidget(fusionEdit, 5, 0);
    grid->addWidget(fusionOpenButton, 5, 1);
    auto* drawRow = new QGridLayout;
    drawRow->addWidget(new QLabel(QStringLiteral("Anno file type")), 0, 0);
    drawRow->addWidget(annotationTypeList, 1, 0);
    drawRow->setColumnStretch(1, 1);
    drawRow->addWidget(drawButton, 0, 2, 2, 1);
    grid->addLayout(drawRow, 6, 0, 1, 2);
    return grid;
}

void CDLGToolsExpress::OpenExpressionFile(QLineEdit* edit) {
    FileDialogRequest request;
    request.filter = "Files All Files (*)";
    request.initialName = "*";
    if (std::optional<std::string> chosen = Plat().ChooseOpenFile(request)) edit->setText(ToQt(*chosen));
}

// This field cuts "chr1:100..200" at every separator, so a site typed key by key would be cut at
// its end's first digit ("..3") and the rest typed into Chrom. It is cut when it arrives whole (a
// paste, a set text) and otherwise once the typing is done.
void CDLGToolsExpress::OnChromChanged(const QString& text) {
    // Growth by more than one character means the text did not come from one keystroke: pasting
    // "chr1:100..200" into an empty field grows it by 13, so it is cut, while typing grows it by
    // one at a time. A shrink is never cut, so the setText in CutChromText, which shortens the
    // field, does not cut again.
    const bool arrivedWhole = text.size() > chromLength_ + 1;
    // Updated on every change, including those made by the cut itself.
    chromLength_ = text.size();
    if (arrivedWhole) CutChromText();
}

void CDLGToolsExpress::CutChromText() {
    // With autoSiteCut off the field is left exactly as typed.
    if (!session_.inputs.autoSiteCut) return;
    std::optional<SiteFields> fields = CutExpressionSiteText(chromEdit->text().toStdString());
    // When the text yields no site fields, all three fields stay as they are.
    if (!fields) return;
    chromEdit->setText(ToQt(fields->chrom));
    startEdit->setText(ToQt(fields->start));
    endEdit->setText(ToQt(fields->end));
}

void CDLGToolsExpress::OnDraw() {
    // The site is stored before preparing, so the session keeps it even when the draw stops early.
    StoreSiteFields(session_.site, chromEdit->text().toStdString(), startEdit->text().toStdString(),
                    endEdit->text().toStdString());
    FormState& state = session_.inputs;
    state.annotationPath = annotationEdit->text().toStdString();
    const ExpressionInputs inputs{state.annotationPath, state.annotationType, linearEdit->text().toStdString(),
                                  fusionEdit->text().toStdString()};
    ToolState& tools = session_.tools;
    // A false return ends the draw without opening the viewer.
    if (!PrepareExpressionView(session_.site, inputs, tools, session_.annotation, session_.sitePipeline)) return;
    // The range is read back from the session site, as stored and prepared above, rather than from
    // the fields.
    const SiteRange site{session_.site.siteChrom, session_.site.siteStart, session_.site.siteEnd};
    ShowViewerHelpThenOpenStructure(session_, ViewerMode::Express, site,
                                    FindViewerLocus(session_.annotation, state.annotationType, site),
                                    {tools.linearExpression, tools.fusionExpression});
}

namespace {
const FormRegistration kRegistration{FormId::ExpressionTool,
                                     [](Session& session) { return new CDLGToolsExpress(session); }};
}  // namespace

}  // namespace tallowby
