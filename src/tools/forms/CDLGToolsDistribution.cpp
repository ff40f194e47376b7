/*
 * Builds the Tools Distribution dialog on top of the shared input rows and sends one draw request.
 * The constructor lays out the file rows and the choice row and wires Open, Draw and Help. OnDraw,
 * while the workspace is locked, copies the annotation and database paths typed into the shared
 * fields into the session inputs. It then fills a DistributionRequest with them, the chosen tool,
 * the tool paths and the picture format, and hands it to DrawDistribution together with the
 * session's tool state and chromosome lengths. Its result is dropped, and messages reach the user
 * through the status sink.
 */
#include "tools/forms/CDLGToolsDistribution.h"

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "tools/CircleDistribution.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CDLGToolsDistribution::CDLGToolsDistribution(Session& session, QWidget* parent)
    : FormDialog(FormId::DistributionTool, QStringLiteral("Tools Distribution"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildFileRows());
    layout->addSpacing(12);
    layout->addLayout(BuildChoiceRow());
    statusLine = new QLabel;
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);
    setMinimumWidth(520);

    connect(predictedOpenButton, &QPushButton::clicked, this, &CDLGToolsDistribution::OnOpenPredicted);
    connect(drawButton, &QPushButton::clicked, this, &CDLGToolsDistribution::OnDraw);
    // Help shows a fixed text and needs no dialog state, so the lambda captures nothing.
    connect(helpButton, &QPushButton::clicked, this, [] { ShowInformation(DistributionHelpText()); });
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGToolsDistribution::~CDLGToolsDistribution() = default;

QLayout* CDLGToolsDistribution::BuildFileRows() {
    QGridLayout* grid = BuildInputRows(this, session_.inputs);
    predictedEdit = new QLineEdit;
    predictedOpenButton = new QPushButton(QStringLiteral("Open"));
    // The predicted-file rows go at rows 4 and 5 of the grid BuildInputRows returns.
    grid->addWidget(new QLabel(QStringLiteral("Predicted circle file")), 4, 0);
    grid->addWidget(predictedEdit, 5, 0);
    grid->addWidget(predictedOpenButton, 5, 1);
    return grid;
}

QLayout* CDLGToolsDistribution::BuildChoiceRow() {
    annotationTypeList = MakeAnnotationTypeList(this, session_.inputs);
    predictToolList = new QComboBox;
    // The list follows PredictTools() with no extra first entry, so OnDraw maps the current index
    // straight back to the tool.
    for (PredictTool tool : PredictTools()) predictToolList->addItem(QString::fromUtf8(PredictToolName(tool)));
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);
    helpButton = new QPushButton(QStringLiteral("Help"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Anno file type")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Predict tool")), 0, 1);
    grid->addWidget(annotationTypeList, 1, 0);
    grid->addWidget(predictToolList, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(helpButton, 1, 3);
    // Draw spans both rows of the last column, and the stretch in column 2 pushes Help and Draw to
    // the right.
    grid->addWidget(drawButton, 0, 4, 2, 1);
    return grid;
}

void CDLGToolsDistribution::OnOpenPredicted() {
    FileDialogRequest request;
    request.filter = "Files All Files (*)";
    request.initialName = "*";
    // A cancelled chooser leaves the field unchanged.
    if (std::optional<std::string> chosen = Plat().ChooseOpenFile(request)) predictedEdit->setText(ToQt(*chosen));
}

void CDLGToolsDistribution::OnDraw() {
    // The lock is held until OnDraw returns, covering the whole drawing.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    FormState& state = session_.inputs;
    // Typed paths count as much as chosen ones.
    state.annotationPath = annotationEdit->text().toStdString();
    state.databasePath = databaseEdit->text().toStdString();
    DistributionRequest request;
    request.predictedPath = predictedEdit->text().toStdString();
    request.tool = PredictTools().at(static_cast<size_t>(predictToolList->currentIndex()));
    request.annotationPath = state.annotationPath;
    request.annotationType = state.annotationType;
    // Unlike the circle table, this request always carries the database.
    request.database = state.Database();
    request.toolPaths = state.toolPaths;
    // The picture settings are taken from the session at the moment of the click.
    request.picture = session_.formats.picture;
    (void)DrawDistribution(session_.tools, session_.chromosomeLengths, request);
}

namespace {
const FormRegistration kRegistration{FormId::DistributionTool,
                                     [](Session& session) { return new CDLGToolsDistribution(session); }};
}  // namespace

}  // namespace tallowby
