/*
 * Lets the user choose a linear gene colour scheme and five drawing switches, and previews the
 * chosen scheme in a swatch. The constructor builds both columns of controls, fills them from the
 * session's working linear values, rebuilds the session's gene colours from those values and
 * records the shown colour index as the reference. Changes to the scheme list or the single-colour
 * box pass through PreviewGeneColours, which writes all the controls into the working values and
 * repaints. Apply reads the controls again and hands them to ApplyLinearFormat together with the
 * reference index.
 */
#include "formats/forms/CDLGLinerDrawFormat.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "formats/forms/ColourSwatchView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallowby {

CDLGLinerDrawFormat::CDLGLinerDrawFormat(Session& session, QWidget* parent)
    : FormDialog(FormId::LinearFormat, QStringLiteral("Linear draw format"), parent), session_(session) {
    applyButton = new QPushButton(QStringLiteral("Apply"));
    auto* top = new QHBoxLayout;
    top->addWidget(MakeColourColumn());
    top->addWidget(MakeSwitches(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The widgets must exist before this call. The signals are connected only afterwards, so
    // setting the stored index here neither writes the working values nor paints the swatch.
    ShowWorkingValues();
    // This runs on every opening, before the user changes anything, so the session's gene colours
    // follow the working scheme even if Apply is never pressed.
    session_.formats.geneColours = WorkingGeneColours(session_.formats.linear);
    referenceColourIndex = session_.formats.linear.working.geneColourIndex;

    connect(geneColourList, &QComboBox::currentIndexChanged, this, &CDLGLinerDrawFormat::PreviewGeneColours);
    // QCheckBox::clicked fires only on a user click and not on setChecked, so the initial values
    // do not start a preview.
    connect(singleColourBox, &QCheckBox::clicked, this, &CDLGLinerDrawFormat::PreviewGeneColours);
    connect(applyButton, &QPushButton::clicked, this, &CDLGLinerDrawFormat::OnApply);
    // The first preview waits until the form has its size.
    QTimer::singleShot(100, this, &CDLGLinerDrawFormat::PreviewGeneColours);
    CenterOnScreen();
}

QWidget* CDLGLinerDrawFormat::MakeColourColumn() {
    geneColourList = new QComboBox;
    // The position in the list is the value stored in geneColourIndex, both when it is shown and
    // when it is read back.
    for (const std::string& name : LinearSchemeNames()) geneColourList->addItem(QString::fromStdString(name));
    preview = new ColourSwatchView;
    // A fixed size gives LinearPreviewFills a known width and height (96 by 40).
    preview->setFixedSize(96, 40);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(new QLabel(QStringLiteral("Gene color")));
    layout->addWidget(geneColourList);
    layout->addWidget(preview);
    layout->addStretch();
    return column;
}

QWidget* CDLGLinerDrawFormat::MakeSwitches() {
    singleColourBox = new QCheckBox(QStringLiteral("single color"));
    geneDirectionBox = new QCheckBox(QStringLiteral("show gene direction"));
    geneNameBox = new QCheckBox(QStringLiteral("show gene name"));
    backgroundLinesBox = new QCheckBox(QStringLiteral("background lines"));
    coordinateAxisBox = new QCheckBox(QStringLiteral("coordinate axis"));
    auto* switches = new QWidget;
    auto* layout = new QVBoxLayout(switches);
    for (QCheckBox* box : {singleColourBox, geneDirectionBox, geneNameBox, backgroundLinesBox, coordinateAxisBox})
        layout->addWidget(box);
    layout->addStretch();
    return switches;
}

void CDLGLinerDrawFormat::ShowWorkingValues() {
    const LinearFormatChoice& working = session_.formats.linear.working;
    // The stored switches are ints, and any nonzero value counts as on.
    singleColourBox->setChecked(working.singleColour != 0);
    geneDirectionBox->setChecked(working.geneDirection != 0);
    geneNameBox->setChecked(working.geneName != 0);
    backgroundLinesBox->setChecked(working.backgroundLines != 0);
    coordinateAxisBox->setChecked(working.coordinateAxis != 0);
    // An index outside the list, such as -1, or 5 when there are five items, leaves the item the
    // list already shows, which is the first one after addItem.
    if (working.geneColourIndex >= 0 && working.geneColourIndex < geneColourList->count())
        geneColourList->setCurrentIndex(working.geneColourIndex);
}

LinearFormatChoice CDLGLinerDrawFormat::ReadChoice() const {
    LinearFormatChoice choice;
    choice.geneColourIndex = geneColourList->currentIndex();
    // The switches are written back as exactly 0 or 1.
    choice.singleColour = singleColourBox->isChecked() ? 1 : 0;
    choice.geneDirection = geneDirectionBox->isChecked() ? 1 : 0;
    choice.geneName = geneNameBox->isChecked() ? 1 : 0;
    choice.backgroundLines = backgroundLinesBox->isChecked() ? 1 : 0;
    choice.coordinateAxis = coordinateAxisBox->isChecked() ? 1 : 0;
    return choice;
}

void CDLGLinerDrawFormat::PreviewGeneColours() {
    LinearFormatChoice choice = ReadChoice();
    // The switches have no signal of their own, but every preview stores them too, because the
    // whole choice replaces the working values.
    session_.formats.linear.working = choice;
    preview->SetFills(
        LinearPreviewFills(choice.geneColourIndex, choice.singleColour != 0, preview->width(), preview->height()));
}

void CDLGLinerDrawFormat::OnApply() {
    // The controls are read again rather than taken from the working values, so a switch changed
    // since the last preview is applied as well.
    ApplyLinearFormat(session_.formats.linear, session_.formats.geneColours, ReadChoice(), referenceColourIndex);
}

namespace {
// A file-scope constant, so the LinearFormat form id is tied to this factory during static
// initialization.
const FormRegistration kRegistration{FormId::LinearFormat,
                                     [](Session& session) { return new CDLGLinerDrawFormat(session); }};
}  // namespace

}  // namespace tallowby
