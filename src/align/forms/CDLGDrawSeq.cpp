#include "align/forms/CDLGDrawSeq.h"

#include "align/QueryFasta.h"
#include "align/SequenceDraw.h"
#include "app/FileChoosers.h"
#include "app/Messages.h"
#include "app/SharedState.h"
#include "app/Text.h"
#include "app/forms/FormCatalog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

const FormRegistration kRegistration{FormId::DrawSequence, [] { return new CDLGDrawSeq; }};

// What Draw found, for the status line while the result window is not part of the program.
std::string FoundText(const SequenceResults& results) {
    size_t circles = 0;
    for (const auto& [site, rows] : results.circleSites) circles += rows.empty() ? 0 : 1;
    return Format("Found %zu circle sites and %zu linear sites of %zu queries.", circles, results.linearSites.size(),
                  results.querySequences.size());
}

}  // namespace

CDLGDrawSeq::CDLGDrawSeq(QWidget* parent) : FormDialog(FormId::DrawSequence, QStringLiteral("Draw sequence"), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildQueryRows());
    layout->addSpacing(8);
    layout->addLayout(BuildFileRows());
    layout->addSpacing(8);
    layout->addLayout(BuildDrawRow());
    statusLine = new QLabel;
    layout->addWidget(statusLine);
    setMinimumWidth(560);

    FormState& state = Shared();
    annotationTypeList->setCurrentIndex(state.annotationType == AnnotationType::Gtf       ? 1
                                        : state.annotationType == AnnotationType::RefFlat ? 2
                                                                                          : 0);
    if (!state.databasePath.empty()) databaseEdit->setText(ToQt(state.databasePath));
    if (!state.annotationPath.empty()) annotationEdit->setText(ToQt(state.annotationPath));
    databaseLabel->setText(ToQt(state.databaseLabel));

    connect(cleanButton, &QPushButton::clicked, queryEdit, &QPlainTextEdit::clear);
    connect(queryOpenButton, &QPushButton::clicked, this, &CDLGDrawSeq::OnOpenQuery);
    connect(annotationOpenButton, &QPushButton::clicked, this, [this] {
        if (ChooseAnnotationFile(Shared())) annotationEdit->setText(ToQt(Shared().annotationPath));
    });
    connect(databaseOpenButton, &QPushButton::clicked, this, [this] {
        if (ChooseDatabaseFile(Shared())) databaseEdit->setText(ToQt(Shared().databasePath));
    });
    connect(annotationTypeList, &QComboBox::currentTextChanged, this, [](const QString& type) {
        Shared().annotationType = ParseAnnotationType(type.toStdString()).value_or(AnnotationType::Gff3);
    });
    connect(drawButton, &QPushButton::clicked, this, &CDLGDrawSeq::OnDraw);

    Plat().SetStatusSink([this](const std::string& text) { statusLine->setText(ToQt(text)); });
    CenterOnScreen();
}

CDLGDrawSeq::~CDLGDrawSeq() { Plat().SetStatusSink(nullptr); }

QLayout* CDLGDrawSeq::BuildQueryRows() {
    queryEdit = new QPlainTextEdit;
    queryEdit->setMinimumHeight(140);
    cleanButton = new QPushButton(QStringLiteral("Clean"));
    queryOpenButton = new QPushButton(QStringLiteral("Open"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cleanButton);
    buttons->addWidget(queryOpenButton);
    auto* rows = new QVBoxLayout;
    rows->addWidget(new QLabel(QStringLiteral("Sequence")));
    rows->addWidget(queryEdit);
    rows->addLayout(buttons);
    return rows;
}

QLayout* CDLGDrawSeq::BuildFileRows() {
    annotationEdit = new QLineEdit;
    annotationOpenButton = new QPushButton(QStringLiteral("Open"));
    databaseLabel = new QLabel(QStringLiteral("Database(.fa)"));
    databaseEdit = new QLineEdit;
    databaseOpenButton = new QPushButton(QStringLiteral("Open"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Gene annotation file")), 0, 0);
    grid->addWidget(annotationEdit, 1, 0);
    grid->addWidget(annotationOpenButton, 1, 1);
    grid->addWidget(databaseLabel, 2, 0);
    grid->addWidget(databaseEdit, 3, 0);
    grid->addWidget(databaseOpenButton, 3, 1);
    return grid;
}

QLayout* CDLGDrawSeq::BuildDrawRow() {
    annotationTypeList = new QComboBox;
    annotationTypeList->addItems({QStringLiteral("gff3"), QStringLiteral("gtf"), QStringLiteral("refFlat")});
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Anno file type")));
    row->addWidget(annotationTypeList);
    row->addStretch();
    row->addWidget(drawButton);
    return row;
}

void CDLGDrawSeq::OnOpenQuery() {
    std::optional<std::string> path =
        Plat().ChooseOpenFile({"(*.fa);;(*.txt);;All Files (*)", "", "", ""});
    if (!path) return;
    // The whole file: a long read set is not cut at some byte count.
    if (std::optional<std::string> text = ReadQueryText(*path)) queryEdit->setPlainText(ToQt(*text));
}

void CDLGDrawSeq::OnDraw() {
    FormState& state = Shared();
    state.databasePath = databaseEdit->text().toStdString();
    state.annotationPath = annotationEdit->text().toStdString();
    SequenceDrawRequest request;
    request.blast = {queryEdit->toPlainText().toStdString(), state.Database(), state.toolPaths};
    request.annotationPath = state.annotationPath;
    request.annotationType = state.annotationType;
    request.blastOverlapAdjust = state.blastOverlapAdjust;
    if (!DrawSequenceQueries(SequencePipeline(), SequenceAnnotation(), request)) return;
    SetStatusText(FoundText(SequencePipeline()));
}

}  // namespace tallowby
