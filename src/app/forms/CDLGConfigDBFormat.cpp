#include "app/forms/CDLGConfigDBFormat.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "genome/DatabaseFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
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

    const FormState& state = session_.inputs;
    (state.databaseFormat == DatabaseFormat::SingleFasta ? sequenceButton : chromSetButton)->setChecked(true);
    autoSiteCutBox->setChecked(state.autoSiteCut);
    blastOverlapBox->setChecked(state.blastOverlapAdjust);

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

namespace {
const FormRegistration kRegistration{FormId::ConfigDatabaseFormat,
                                     [](Session& session) { return new CDLGConfigDBFormat(session); }};
}  // namespace

}  // namespace tallowby
