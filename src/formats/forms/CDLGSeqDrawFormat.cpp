/*
 * Edits the colours of the sequence pictures (a circle and a linear scheme, each with a swatch,
 * and a gradient box) together with three editable number lists and the mismatch and gap flags.
 * The constructor shows the session's SequenceFormat, saves it once quietly, keeping the applied
 * gradient, and then copies the flags from the boxes. A change to a colour list or to the gradient
 * box immediately rebuilds session seqColours and repaints a swatch. ReadFlags runs before every
 * build, so the three flags in the state always follow the boxes. Apply takes the workspace lock,
 * saves the whole choice in Apply mode and reselects the number lists from what was saved.
 */
#include "formats/forms/CDLGSeqDrawFormat.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "formats/ColourNames.h"
#include "formats/SequenceColours.h"
#include "formats/forms/ColourSwatchView.h"
#include "formats/forms/FormatLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallowby {

CDLGSeqDrawFormat::CDLGSeqDrawFormat(Session& session, QWidget* parent)
    : FormDialog(FormId::SequenceFormat, QStringLiteral("Sequence draw format"), parent), session_(session) {
    showMismatchBox = new QCheckBox(QStringLiteral("show mismatch"));
    showGapBox = new QCheckBox(QStringLiteral("show gap"));
    gradientBox = new QCheckBox(QStringLiteral("gradient linear color"));
    applyButton = new QPushButton(QStringLiteral("Apply"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(MakeColourGroup());
    groups->addWidget(MakeNumberGroup());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(showMismatchBox);
    bottom->addWidget(showGapBox);
    bottom->addStretch();
    bottom->addWidget(applyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);

    // The state is read through a reference, so the later quiet save and ReadFlags change what it
    // holds.
    const SequenceFormat& state = session_.formats.sequence;
    showMismatchBox->setChecked(state.showMismatch != 0);
    showGapBox->setChecked(state.showGap != 0);
    gradientBox->setChecked(state.gradientChecked != 0);
    SelectItem(circleColourList, state.seqCircleColourIndex);
    SelectItem(linearColourList, state.seqLinearColourIndex);
    // The selections of the number lists come from SequenceChoiceFromState, not from the raw
    // fields.
    ShowListSelections(SequenceChoiceFromState(state).lists);
    // Opening makes the file follow the state; the applied gradient stays as it is.
    SequenceFormatChoice choice = ReadChoice();
    // The box shows gradientChecked, which may differ from gradientLinearColour, and the quiet
    // save is handed the latter.
    choice.gradientChecked = state.gradientLinearColour;
    SaveSequenceFormat(session_.formats.sequence, choice, SequenceSaveMode::Quiet);
    // This runs after the save, so showMismatch, showGap and gradientChecked end as the boxes show
    // them, whatever the save wrote into them.
    ReadFlags();

    // The circle change rebuilds the circle colours first and then the linear colours, so both
    // swatches are repainted.
    connect(circleColourList, &QComboBox::currentIndexChanged, this, [this] {
        BuildCircleColours();
        BuildLinearColours();
    });
    connect(linearColourList, &QComboBox::currentIndexChanged, this, &CDLGSeqDrawFormat::BuildLinearColours);
    // Connected to clicked, so only a user toggle rebuilds the colours, not setChecked.
    connect(gradientBox, &QCheckBox::clicked, this, &CDLGSeqDrawFormat::BuildLinearColours);
    connect(applyButton, &QPushButton::clicked, this, &CDLGSeqDrawFormat::OnApply);
    // The first colours and previews once the previews have their size.
    QTimer::singleShot(100, this, [this] {
        BuildCircleColours();
        BuildLinearColours();
    });
    CenterOnScreen();
}

QWidget* CDLGSeqDrawFormat::MakeColourGroup() {
    // The colour lists are not editable, so currentText is always one of these names, and the
    // builders take it by name.
    circleColourList = MakeFormatList(SequenceCircleColourNames(), false);
    linearColourList = MakeFormatList(SequenceLinearColourNames(), false);
    circlePreview = new ColourSwatchView;
    linearPreview = new ColourSwatchView;
    // The fixed size is passed on as the swatch's width and height (72 by 20) to the colour
    // builders.
    circlePreview->setFixedSize(72, 20);
    linearPreview->setFixedSize(72, 20);
    auto* group = new QGroupBox(QStringLiteral("Seq color"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Circle")), 0, 0);
    grid->addWidget(circleColourList, 0, 1);
    grid->addWidget(circlePreview, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Linear")), 1, 0);
    grid->addWidget(linearColourList, 1, 1);
    grid->addWidget(linearPreview, 1, 2);
    grid->addWidget(gradientBox, 2, 1, 1, 2);
    return group;
}

QWidget* CDLGSeqDrawFormat::MakeNumberGroup() {
    // These lists are editable, so a typed value stays shown without being added to the items.
    widthList = MakeFormatList(SequenceWidthItems(), true);
    intervalList = MakeFormatList(SequenceIntervalItems(), true);
    geneRadiusList = MakeFormatList(GeneRadiusItems(), true);
    auto* group = new QGroupBox(QStringLiteral("Circle seq for R"));
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("Width"), widthList);
    layout->addRow(QStringLiteral("Interval"), intervalList);
    layout->addRow(QStringLiteral("Gene radius"), geneRadiusList);
    return group;
}

void CDLGSeqDrawFormat::ShowListSelections(const SequenceNumberLists& lists) {
    // SelectItem ignores an index outside the list, so such an entry leaves that list's shown text
    // as it is.
    SelectItem(widthList, lists.width.selectedIndex);
    SelectItem(intervalList, lists.interval.selectedIndex);
    SelectItem(geneRadiusList, lists.geneRadius.selectedIndex);
}

void CDLGSeqDrawFormat::ReadFlags() {
    SequenceFormat& state = session_.formats.sequence;
    state.showMismatch = showMismatchBox->isChecked() ? 1 : 0;
    state.showGap = showGapBox->isChecked() ? 1 : 0;
    state.gradientChecked = gradientBox->isChecked() ? 1 : 0;
}

SequenceFormatChoice CDLGSeqDrawFormat::ReadChoice() const {
    SequenceFormatChoice choice;
    choice.circleColourIndex = circleColourList->currentIndex();
    choice.linearColourIndex = linearColourList->currentIndex();
    choice.showMismatch = showMismatchBox->isChecked() ? 1 : 0;
    choice.showGap = showGapBox->isChecked() ? 1 : 0;
    choice.gradientChecked = gradientBox->isChecked() ? 1 : 0;
    // The order is width, interval, gene radius, the same order in which ShowListSelections reads
    // the fields.
    choice.lists = {ReadFormatList(widthList), ReadFormatList(intervalList), ReadFormatList(geneRadiusList)};
    return choice;
}

void CDLGSeqDrawFormat::BuildCircleColours() {
    ReadFlags();
    // The builders receive the shown scheme's text, not its index.
    circlePreview->SetFills(BuildCircleSeqColours(session_.formats.seqColours,
                                                  circleColourList->currentText().toStdString(), circlePreview->width(),
                                                  circlePreview->height()));
}

void CDLGSeqDrawFormat::BuildLinearColours() {
    ReadFlags();
    // The gradient box's current state goes straight to the builder, not the value stored in the
    // state.
    linearPreview->SetFills(
        BuildLinearSeqColours(session_.formats.seqColours, linearColourList->currentText().toStdString(),
                              gradientBox->isChecked(), linearPreview->width(), linearPreview->height()));
}

void CDLGSeqDrawFormat::OnApply() {
    // The lock is kept in a local for the whole of OnApply, so the save runs while it is held.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    ReadFlags();
    SequenceFormatChoice choice = ReadChoice();
    SaveSequenceFormat(session_.formats.sequence, choice, SequenceSaveMode::Apply);
    // The number lists are reselected from the lists just saved.
    ShowListSelections(choice.lists);
}

namespace {
// A file-scope constant, so the SequenceFormat form id is tied to this factory during static
// initialization.
const FormRegistration kRegistration{FormId::SequenceFormat,
                                     [](Session& session) { return new CDLGSeqDrawFormat(session); }};
}  // namespace

}  // namespace tallowby
