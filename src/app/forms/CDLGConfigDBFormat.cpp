/*
 * Shows the session's database format, two input options and the picture format, and writes each
 * change into the session as soon as the user makes it. The constructor and MakePictureGroup copy
 * the current session values into the widgets before they connect any handler, so filling the
 * widgets writes nothing back. The radio buttons and check boxes react to clicked, which fires on
 * a user click and not on setChecked.
 */
#include "app/forms/CDLGConfigDBFormat.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "genome/DatabaseFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tallowby {

CDLGConfigDBFormat::CDLGConfigDBFormat(Session& session, QWidget* parent)
    : FormDialog(FormId::ConfigDatabaseFormat, QStringLiteral("Database Format"), parent), session_(session) {
    sequenceButton = new QRadioButton(QStringLiteral("Sequence ( .fa )"));
    chromSetButton = new QRadioButton(QStringLiteral("Chrom sets ( big data )"));
    autoSiteCutBox = new QCheckBox(QStringLiteral("Auto input site cut ( - ,  _ , ' ' , \\t , : )"));
    blastOverlapBox = new QCheckBox(QStringLiteral("BLAST overlap adjust ( Draw seq )"));

    auto* group = new QGroupBox(QStringLiteral("Database format"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(sequenceButton);
    radios->addWidget(chromSetButton);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(radios);
    groupLayout->addWidget(autoSiteCutBox);
    groupLayout->addWidget(blastOverlapBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(MakePictureGroup());

    const FormState& state = session_.inputs;
    (state.databaseFormat == DatabaseFormat::SingleFasta ? sequenceButton : chromSetButton)->setChecked(true);
    autoSiteCutBox->setChecked(state.autoSiteCut);
    blastOverlapBox->setChecked(state.blastOverlapAdjust);

    // Both radio choices pass the whole inputs to ChooseDatabaseFormat instead of assigning the
    // field directly.
    connect(sequenceButton, &QRadioButton::clicked, this,
            [this] { ChooseDatabaseFormat(session_.inputs, DatabaseFormat::SingleFasta); });
    connect(chromSetButton, &QRadioButton::clicked, this,
            [this] { ChooseDatabaseFormat(session_.inputs, DatabaseFormat::ChromosomeSet); });
    connect(autoSiteCutBox, &QCheckBox::clicked, this, [this](bool checked) { session_.inputs.autoSiteCut = checked; });
    connect(blastOverlapBox, &QCheckBox::clicked, this,
            [this](bool checked) { session_.inputs.blastOverlapAdjust = checked; });
    setMinimumSize(320, 200);
    CenterOnScreen();
}

QWidget* CDLGConfigDBFormat::MakePictureGroup() {
    pictureFormatList = new QComboBox;
    // The item order must follow PictureFormat's values, because the index is cast to the enum in
    // both directions; the code treats index 0 as PDF and index 2 as PNG.
    for (const char* name : {"PDF", "SVG", "PNG"}) pictureFormatList->addItem(QString::fromLatin1(name));
    pictureDpiBox = new QSpinBox;
    // The spin box clamps a stored dpi outside kMinPictureDpi..kMaxPictureDpi for display only; no
    // handler is connected yet, so the session keeps its value until the user edits the box.
    pictureDpiBox->setRange(kMinPictureDpi, kMaxPictureDpi);
    pictureDpiBox->setSuffix(QStringLiteral(" dpi"));
    const PictureChoice& picture = session_.formats.picture;
    pictureFormatList->setCurrentIndex(static_cast<int>(picture.format));
    pictureDpiBox->setValue(picture.dpi);
    // The resolution only matters for PNG, so the box is greyed for PDF and SVG, both here and
    // whenever the format changes.
    pictureDpiBox->setEnabled(picture.format == PictureFormat::Png);
    connect(pictureFormatList, &QComboBox::currentIndexChanged, this, [this](int index) {
        session_.formats.picture.format = static_cast<PictureFormat>(index);
        pictureDpiBox->setEnabled(index == static_cast<int>(PictureFormat::Png));
    });
    connect(pictureDpiBox, &QSpinBox::valueChanged, this, [this](int dpi) { session_.formats.picture.dpi = dpi; });
    auto* group = new QGroupBox(QStringLiteral("Picture format"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Drawings as"), pictureFormatList);
    form->addRow(QStringLiteral("PNG resolution"), pictureDpiBox);
    return group;
}

namespace {
const FormRegistration kRegistration{FormId::ConfigDatabaseFormat,
                                     [](Session& session) { return new CDLGConfigDBFormat(session); }};
}  // namespace

}  // namespace tallowby
