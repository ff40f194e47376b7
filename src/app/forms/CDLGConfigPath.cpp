/*
 * Lets the user choose where BLAST, R and circos are found, and sets the BLAST thread count; the
 * session changes only when Apply is pressed. Each tool is a ToolGroup of mode radio buttons, and
 * its last button is the custom mode that enables the label, the path edit and the Open button.
 * The constructor builds all three groups and then ShowState loads the session's choice into them;
 * OnApply reads every widget back into a fresh ToolPathChoice. Radio indexes are cast straight to
 * the mode enums, so the label order must follow the enum order.
 */
#include "app/forms/CDLGConfigPath.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Messages.h"
#include "base/ToolPaths.h"
#include "base/Workspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// The index of the checked button is the mode; when no button is checked it falls back to mode 0.
int CheckedMode(const CDLGConfigPath::ToolGroup& group) {
    for (size_t i = 0; i < group.modes.size(); ++i)
        if (group.modes[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

void EnableCustomControls(const CDLGConfigPath::ToolGroup& group, bool enabled) {
    group.label->setEnabled(enabled);
    group.edit->setEnabled(enabled);
    group.open->setEnabled(enabled);
}

// A mode outside the group's buttons checks nothing and greys the custom controls, because it can
// never equal customMode.
void SetMode(CDLGConfigPath::ToolGroup& group, int mode) {
    if (mode >= 0 && mode < static_cast<int>(group.modes.size()))
        group.modes[static_cast<size_t>(mode)]->setChecked(true);
    EnableCustomControls(group, mode == group.customMode);
}
}  // namespace

CDLGConfigPath::CDLGConfigPath(Session& session, QWidget* parent)
    : FormDialog(FormId::ConfigPath, QStringLiteral("Tool Path"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    QWidget* blastBox = MakeGroup(
        blast, QStringLiteral("BLAST Path"),
        {QStringLiteral("Default (blast_bin)"), QStringLiteral("Added to system path "), QStringLiteral("Custom ")},
        QStringLiteral("Blast bin:"));
    // MakeGroup gives every box a QVBoxLayout, which is what this cast relies on; the threads row
    // goes below the BLAST path row.
    static_cast<QVBoxLayout*>(blastBox->layout())->addLayout(MakeThreadsRow());
    layout->addWidget(blastBox);
    layout->addWidget(MakeGroup(r, QStringLiteral("R Path"),
                                {QStringLiteral("Added to system path"), QStringLiteral("Custom")},
                                QStringLiteral("R bin:")));
    layout->addWidget(MakeGroup(circos, QStringLiteral("CIRCOS Path"),
                                {QStringLiteral("Added to system path"), QStringLiteral("Custom")},
                                QStringLiteral("CIRCOS bin:")));
    applyButton = new QPushButton(QStringLiteral("Apply"));
    helpButton = new QPushButton(QStringLiteral("help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(helpButton);
    layout->addLayout(buttons);
    connect(applyButton, &QPushButton::clicked, this, &CDLGConfigPath::OnApply);
    connect(helpButton, &QPushButton::clicked, this, &CDLGConfigPath::OnHelp);
    setMinimumWidth(490);

    ShowState();
    CenterOnScreen();
}

QLayout* CDLGConfigPath::MakeThreadsRow() {
    threadsBox = new QSpinBox;
    threadsBox->setRange(0, 1024);
    // A value of 0 shows the text "all cores" instead of the number.
    threadsBox->setSpecialValueText(QStringLiteral("all cores"));
    threadsBox->setToolTip(QStringLiteral("blastn runs of a sequence search side by side"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("BLAST threads:")));
    row->addWidget(threadsBox);
    row->addStretch();
    return row;
}

QWidget* CDLGConfigPath::MakeGroup(ToolGroup& group, const QString& title, const QStringList& modeLabels,
                                   const QString& label) {
    auto* box = new QGroupBox(title);
    auto* modes = new QHBoxLayout;
    for (const QString& modeLabel : modeLabels) {
        auto* radio = new QRadioButton(modeLabel);
        group.modes.push_back(radio);
        modes->addWidget(radio);
        // The lambdas hold a reference to a ToolGroup member of this form, which lives as long as
        // the form and its buttons.
        connect(radio, &QRadioButton::clicked, this, [this, &group] { OnModeClicked(group); });
    }
    modes->addStretch();
    // The last mode is the custom one: index 2 for BLAST's three modes, and 1 for the two-mode R
    // and circos groups.
    group.customMode = static_cast<int>(modeLabels.size()) - 1;
    group.label = new QLabel(label);
    group.edit = new QLineEdit;
    group.open = new QPushButton(QStringLiteral("Open"));
    connect(group.open, &QPushButton::clicked, this, [this, &group] { OnOpen(group); });
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(group.label);
    pathRow->addWidget(group.edit, 1);
    pathRow->addWidget(group.open);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(modes);
    layout->addLayout(pathRow);
    // The custom controls start greyed; ShowState sets their real state once the mode is known.
    EnableCustomControls(group, false);
    return box;
}

void CDLGConfigPath::ShowState() {
    ToolPathChoice& state = session_.inputs.toolPaths;
    // An empty BLAST path is replaced by the workspace's blast_bin file, and that path is written
    // into the session itself as well as into the edit.
    if (state.blastBinPath.empty()) state.blastBinPath = WorkspaceFile("blast_bin");
    blast.edit->setText(QString::fromStdString(state.blastBinPath));
    // Empty R and circos paths leave their edits blank.
    if (!state.rBinPath.empty()) r.edit->setText(QString::fromStdString(state.rBinPath));
    if (!state.circosBinPath.empty()) circos.edit->setText(QString::fromStdString(state.circosBinPath));
    threadsBox->setValue(state.blastThreads);
    SetMode(blast, static_cast<int>(state.blastPathMode));
    SetMode(r, static_cast<int>(state.rPathMode));
    SetMode(circos, static_cast<int>(state.circosPathMode));
}

void CDLGConfigPath::OnModeClicked(ToolGroup& group) {
    EnableCustomControls(group, CheckedMode(group) == group.customMode);
}

void CDLGConfigPath::OnOpen(ToolGroup& group) {
    // The chosen folder goes into the edit; Apply takes it over, so Apply can tell it changed.
    if (std::optional<std::string> folder = Plat().BrowseFolder()) group.edit->setText(QString::fromStdString(*folder));
}

// Every field of the choice comes from the widgets, including the text of greyed custom paths;
// ApplyToolPaths also receives the session's current paths.
void CDLGConfigPath::OnApply() {
    ToolPathChoice choice;
    choice.blastPathMode = static_cast<BlastLocation>(CheckedMode(blast));
    choice.rPathMode = static_cast<ToolLocation>(CheckedMode(r));
    choice.circosPathMode = static_cast<ToolLocation>(CheckedMode(circos));
    choice.blastBinPath = blast.edit->text().toStdString();
    choice.rBinPath = r.edit->text().toStdString();
    choice.circosBinPath = circos.edit->text().toStdString();
    choice.blastThreads = threadsBox->value();
    ApplyToolPaths(session_.inputs.toolPaths, choice);
}

void CDLGConfigPath::OnHelp() { ShowInformation(kToolPathHelp); }

namespace {
const FormRegistration kRegistration{FormId::ConfigPath, [](Session& session) { return new CDLGConfigPath(session); }};
}  // namespace

}  // namespace tallowby
