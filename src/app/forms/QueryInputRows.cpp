/*
 * Builds the annotation and database input rows and the annotation type list that the query forms
 * share. Each widget starts from the FormState passed in. Clicking Open runs a file chooser, which
 * writes the path into that same FormState. The edit is refilled only when the chooser reports a
 * choice. The type list writes every change back, so all forms reading these inputs see one value.
 */
#include "app/forms/QueryInputRows.h"

#include "app/FileChoosers.h"
#include "app/SharedState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallowby {

QGridLayout* QueryInputRows::BuildInputRows(QWidget* owner, FormState& inputs) {
    // A const view: these reads only fill the widgets once and set up no link back to the state.
    const FormState& state = inputs;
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
    // The lambdas capture these plain pointers rather than this, so they depend only on the
    // widgets, which the owner's layout keeps.
    QLineEdit* annotation = annotationEdit;
    QLineEdit* database = databaseEdit;
    // With owner as the context object, Qt drops the connection when owner is destroyed. The
    // chooser stores the path in inputs itself, and the edit only echoes it.
    QObject::connect(annotationOpenButton, &QPushButton::clicked, owner, [annotation, &inputs] {
        if (ChooseAnnotationFile(inputs)) annotation->setText(QString::fromStdString(inputs.annotationPath));
    });
    QObject::connect(databaseOpenButton, &QPushButton::clicked, owner, [database, &inputs] {
        if (ChooseDatabaseFile(inputs)) database->setText(QString::fromStdString(inputs.databasePath));
    });
    return grid;
}

QComboBox* MakeAnnotationTypeList(QWidget* owner, FormState& inputs) {
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("gff3"), QStringLiteral("gtf"), QStringLiteral("refFlat")});
    const AnnotationType type = inputs.annotationType;
    // The index must follow the item order just above: Gtf is 1, RefFlat is 2, and any other type
    // shows gff3 at 0.
    list->setCurrentIndex(type == AnnotationType::Gtf ? 1 : type == AnnotationType::RefFlat ? 2 : 0);
    // Connected after setCurrentIndex, so the initial selection does not write back into inputs. A
    // name that fails to parse is stored as Gff3.
    QObject::connect(list, &QComboBox::currentTextChanged, owner, [&inputs](const QString& name) {
        inputs.annotationType = ParseAnnotationType(name.toStdString()).value_or(AnnotationType::Gff3);
    });
    return list;
}

}  // namespace tallowby
