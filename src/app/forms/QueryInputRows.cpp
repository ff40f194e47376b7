#include "app/forms/QueryInputRows.h"

#include "app/FileChoosers.h"
#include "app/SharedState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallowby {

QGridLayout* QueryInputRows::BuildInputRows(QWidget* owner) {
    const FormState& state = Shared();
    annotationEdit = new QLineEdit(QString::fromStdString(state.annotationPath));
    annotationOpenButton = new QPushButton(QStringLiteral("Open"));
    databaseLabel = new QLabel(QString::fromStdString(state.databaseLabel));
    databaseEdit = new QLineEdit(QString::fromStdString(state.databasePath));
    databaseOpenButton = new QPushButton(QStringLiteral("Open"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Gene annotation file")), 0, 0);
    grid->addWidget(annotationEdit, 1, 0);
    grid->addWidget(annotationOpenButton, 1, 1);
    grid->addWidget(databaseLabel, 2, 0);
    grid->addWidget(databaseEdit, 3, 0);
    grid->addWidget(databaseOpenButton, 3, 1);
    QLineEdit* annotation = annotationEdit;
    QLineEdit* database = databaseEdit;
    QObject::connect(annotationOpenButton, &QPushButton::clicked, owner, [annotation] {
        if (ChooseAnnotationFile(Shared())) annotation->setText(QString::fromStdString(Shared().annotationPath));
    });
    QObject::connect(databaseOpenButton, &QPushButton::clicked, owner, [database] {
        if (ChooseDatabaseFile(Shared())) database->setText(QString::fromStdString(Shared().databasePath));
    });
    return grid;
}

QComboBox* MakeAnnotationTypeList(QWidget* owner) {
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("gff3"), QStringLiteral("gtf"), QStringLiteral("refFlat")});
    const AnnotationType type = Shared().annotationType;
    list->setCurrentIndex(type == AnnotationType::Gtf ? 1 : type == AnnotationType::RefFlat ? 2 : 0);
    QObject::connect(list, &QComboBox::currentTextChanged, owner, [](const QString& name) {
        Shared().annotationType = ParseAnnotationType(name.toStdString()).value_or(AnnotationType::Gff3);
    });
    return list;
}

}  // namespace tallowby
