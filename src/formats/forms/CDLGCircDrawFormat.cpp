/*
 * A dialog that shows and saves the circle draw format held in the session. The constructor builds
 * the width lists, the colour column and the toggles, fills them from the state, then saves
 * quietly. ReadChoice gathers the controls into a CircleFormatChoice, which Apply and Default pass
 * to SaveCircleFormat while holding the workspace lock. The draw-mode radios and the mature box
 * write into the state at once. The swatch repaints from the selected colour name and the state's
 * 2D flag.
 */
#include "formats/forms/CDLGCircDrawFormat.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "formats/ColourNames.h"
#include "formats/ColourSwatch.h"
#include "formats/forms/ColourSwatchView.h"
#include "formats/forms/FormatLists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// The button group makes the two radios exclusive of each other only, so the draw-mode pair and
// the direction pair each keep their own checked button. The group is parented to the pair widget.
QWidget* RadioPair(QRadioButton* first, QRadioButton* second) {
    auto* pair = new QWidget;
    auto* group = new QButtonGroup(pair);
    group->addButton(first);
    group->addButton(second);
    auto* layout = new QVBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    return pair;
}
}  // namespace

CDLGCircDrawFormat::CDLGCircDrawFormat(Session& session, QWidget* parent)
    : FormDialog(FormId::CircleFormat, QStringLiteral("Circle draw format"), parent), session_(session) {
    // The Make functions create the member controls, so they must run before the connects below
    // use those pointers.
    auto* top = new QHBoxLayout;
    top->addWidget(MakeWidthGroups(), 1);
    top->addWidget(MakeColourColumn());
    defaultButton = new QPushButton(QStringLiteral("Default"));
    applyButton = new QPushButton(QStringLiteral("Apply"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaultButton);
    buttons->addStretch();
    buttons->addWidget(applyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeToggles());
    layout->addLayout(buttons);

    // A colour change repaints the swatch directly. A draw-mode change goes through
    // OnDrawModeClicked, which first stores the toggles so that PaintSwatch reads the new mode.
    connect(colourList, &QComboBox::currentIndexChanged, this, &CDLGCircDrawFormat::PaintSwatch);
    connect(draw3DButton, &QRadioButton::clicked, this, &CDLGCircDrawFormat::OnDrawModeClicked);
    connect(draw2DButton, &QRadioButton::clicked, this, &CDLGCircDrawFormat::OnDrawModeClicked);
    connect(applyButton, &QPushButton::clicked, this, &CDLGCircDrawFormat::OnApply);
    connect(defaultButton, &QPushButton::clicked, this, &CDLGCircDrawFormat::OnDefault);

    // The choice is shown after the connects, so selecting the stored colour can already repaint
    // the swatch.
    CircleFormatChoice choice = ChoiceFromState(session_.formats.circle);
    ShowChoice(choice);
    // Opening makes the file follow the state, e.g. after the file was edited by hand.
    SaveCircleFormat(session_.formats.circle, choice, CircleSaveMode::Quiet);
    // Repaints once more 100 ms after control returns to the event loop, in addition to any paint
    // triggered by the colour selection above.
    QTimer::singleShot(100, this, &CDLGCircDrawFormat::PaintSwatch);
    CenterOnScreen();
}

QWidget* CDLGCircDrawFormat::MakeWidthGroups() {
    // The two width lists share CircleWidthItems. Per their field comments they are editable,
    // whereas the colour list below is made with false.
    siteWidthList = MakeFormatList(CircleWidthItems(), true);
    intervalList = MakeFormatList(CircleIntervalItems(), true);
    singleWidthList = MakeFormatList(CircleWidthItems(), true);

    auto* siteGroup = new QGroupBox(QStringLiteral("Site with isoforms"));
    auto* siteLayout = new QFormLayout(siteGroup);
    siteLayout->addRow(QStringLiteral("Width"), siteWidthList);
    siteLayout->addRow(QStringLiteral("Interval"), intervalList);
    auto* singleGroup = new QGroupBox(QStringLiteral("Single"));
    auto* singleLayout = new QFormLayout(singleGroup);
    singleLayout->addRow(QStringLiteral("Width"), singleWidthList);

    auto* groups = new QWidget;
    auto* layout = new QHBoxLayout(groups);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(siteGroup);
    layout->addWidget(singleGroup);
    return groups;
}

QWidget* CDLGCircDrawFormat::MakeColourColumn() {
    colourList = MakeFormatList(CircleColourNames(), false);
    swatch = new ColourSwatchView;
    swatch->setFixedSize(72, 24);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(new QLabel(QStringLiteral("Color")));
    layout->addWidget(colourList);
    layout->addWidget(swatch);
    layout->addStretch();
    return column;
}

QWidget* CDLGCircDrawFormat::MakeToggles() {
    draw3DButton = new QRadioButton(QStringLiteral("3D color"));
    draw2DButton = new QRadioButton(QStringLiteral("2D color"));
    anticlockwiseButton = new QRadioButton(QStringLiteral("anticlockwise"));
    clockwiseButton = new QRadioButton(QStringLiteral("clockwise"));
    showUtrBox = new QCheckBox(QStringLiteral("show UTR"));
    showDirectionBox = new QCheckBox(QStringLiteral("show gene direction"));
    matureBox = new QCheckBox(QStringLiteral("Mature circle"));
    matureBox->setToolTip(
        QStringLiteral("Draw each circle as the circRNA it forms: exonic pieces at their length, inner introns as "
                       "short gaps. Applies at once to this run's drawings."));
    // The mature box is not part of CircleFormatChoice: it reads and writes circleMature directly.
    // So Apply never touches it and it is never saved to the file.
    matureBox->setChecked(session_.formats.circle.circleMature != 0);
    connect(matureBox, &QCheckBox::clicked, this,
            [this](bool checked) { session_.formats.circle.circleMature = checked ? 1 : 0; });
    auto* checks = new QWidget;
    auto* checkLayout = new QVBoxLayout(checks);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    checkLayout->addWidget(showUtrBox);
    checkLayout->addWidget(showDirectionBox);
    checkLayout->addWidget(matureBox);

    auto* toggles = new QWidget;
    auto* layout = new QHBoxLayout(toggles);
    layout->addWidget(RadioPair(draw3DButton, draw2DButton));
    layout->addWidget(RadioPair(anticlockwiseButton, clockwiseButton));
    layout->addWidget(checks);
    layout->addStretch();
    return toggles;
}

void CDLGCircDrawFormat::ShowChoice(const CircleFormatChoice& choice) {
    ShowListSelections(choice.lists);
    SelectItem(colourList, choice.colourIndex);
    (choice.draw2D ? draw2DButton : draw3DButton)->setChecked(true);
    (choice.clockwise == 1 ? clockwiseButton : anticlockwiseButton)->setChecked(true);
    showUtrBox->setChecked(choice.showUtr != 0);
    showDirectionBox->setChecked(choice.showDirection != 0);
}

void CDLGCircDrawFormat::ShowListSelections(const CircleWidthLists& lists) {
    SelectItem(singleWidthList, lists.singleWidth.selectedIndex);
    SelectItem(siteWidthList, lists.siteWidth.selectedIndex);
    SelectItem(intervalList, lists.interval.selectedIndex);
}

CircleFormatChoice CDLGCircDrawFormat::ReadChoice() const {
    CircleFormatChoice choice;
    choice.colourIndex = colourList->currentIndex();
    choice.clockwise = clockwiseButton->isChecked() ? 1 : 0;
    choice.showUtr = showUtrBox->isChecked() ? 1 : 0;
    choice.showDirection = showDirectionBox->isChecked() ? 1 : 0;
    choice.draw2D = draw2DButton->isChecked() ? 1 : 0;
    // The order is single width, site width, interval, matching how ShowListSelections reads the
    // CircleWidthLists fields.
    choice.lists = {ReadFormatList(singleWidthList), ReadFormatList(siteWidthList), ReadFormatList(intervalList)};
    return choice;
}

void CDLGCircDrawFormat::PaintSwatch() {
    // A name with no shade list leaves the swatch with no fills instead of failing.
    const std::vector<int>* shades = FindColourShades(colourList->currentText().toStdString());
    // The mode comes from the state, not the radios, so the swatch shows the stored mode until
    // OnDrawModeClicked stores the toggles.
    bool threeD = session_.formats.circle.circleDraw2D == 0;
    swatch->SetFills(shades ? ColourSwatchFills(*shades, swatch->width(), swatch->height(), threeD)
                            : std::vector<SwatchFill>{});
}

void CDLGCircDrawFormat::OnDrawModeClicked() {
    // The whole choice is read, but the state takes only the toggles here, so the swatch can show
    // the new mode before Apply.
    StoreCircleToggles(ReadChoice(), session_.formats.circle);
    PaintSwatch();
}

void CDLGCircDrawFormat::OnApply() {
    // The lock lives until the method returns, covering the read and the save.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    CircleFormatChoice choice = ReadChoice();
    SaveCircleFormat(session_.formats.circle, choice, CircleSaveMode::Apply);
    // Puts the list selections as they stand in the choice after the save back into the controls.
    ShowListSelections(choice.lists);
}

void CDLGCircDrawFormat::OnDefault() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    // Shows the choice of a default-constructed CircleFormat, then reads it back from the
    // controls, so the saved choice is exactly what the form now shows.
    ShowChoice(ChoiceFromState(CircleFormat{}));
    // The mature flag sits outside the choice, so it is reset separately, both in the box and in
    // the state.
    matureBox->setChecked(false);
    session_.formats.circle.circleMature = 0;
    CircleFormatChoice choice = ReadChoice();
    // The toggles are stored before PaintSwatch so the swatch shows the default drawing mode.
    StoreCircleToggles(choice, session_.formats.circle);
    PaintSwatch();
    SaveCircleFormat(session_.formats.circle, choice, CircleSaveMode::Default);
}

namespace {
// A namespace-scope registration ties FormId::CircleFormat to a factory that creates this dialog
// for the session, with no parent.
const FormRegistration kRegistration{FormId::CircleFormat,
                                     [](Session& session) { return new CDLGCircDrawFormat(session); }};
}  // namespace

}  // namespace tallowby
