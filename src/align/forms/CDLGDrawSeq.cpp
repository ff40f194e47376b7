/*
 * Builds the Draw sequence form from a query text area, the database and annotation rows that come
 * from QueryInputRows, and a row holding the annotation type, Max span and Draw. Draw copies the
 * edits into session_.inputs and assembles a SequenceDrawRequest. It then runs
 * DrawSequenceQueries, which fills the session's result, annotation, reference and
 * chromosome-length stores. When that call succeeds, the handler opens the Sequence Info form on
 * the same session.
 */
#include "align/forms/CDLGDrawSeq.h"

#include "align/BlastQuery.h"
#include "align/SequenceDraw.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tallowby {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

const FormRegistration kRegistration{FormId::DrawSequence, [](Session& session) { return new CDLGDrawSeq(session); }};

}  // namespace

CDLGDrawSeq::CDLGDrawSeq(Session& session, QWidget* parent)
    : FormDialog(FormId::DrawSequence, QStringLiteral("Draw sequence"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildQueryRows());
    layout->addSpacing(8);
    layout->addLayout(BuildInputRows(this, session_.inputs));
    layout->addSpacing(8);
    layout->addLayout(BuildDrawRow());
    statusLine = new QLabel;
    layout->addWidget(statusLine);
    setMinimumWidth(560);

    // Clean only empties the edit; unlike the Blast form, nothing of the query is kept in the
    // session.
    connect(cleanButton, &QPushButton::clicked, queryEdit, &QPlainTextEdit::clear);
    connect(queryOpenButton, &QPushButton::clicked, this, &CDLGDrawSeq::OnOpenQuery);
    connect(drawButton, &QPushButton::clicked, this, &CDLGDrawSeq::OnDraw);

    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGDrawSeq::~CDLGDrawSeq() = default;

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

QLayout* CDLGDrawSeq::BuildDrawRow() {
    annotationTypeList = MakeAnnotationTypeList(this, session_.inputs);
    maxSpanBox = new QSpinBox;
    // The range keeps the reach at one base or more and within int.
    maxSpanBox->setRange(1, 1000000000);
    maxSpanBox->setSuffix(QStringLiteral(" bases"));
    // QSpinBox clamps a stored chainReach that falls outside 1 to 1000000000 into that range.
    maxSpanBox->setValue(session_.inputs.chainReach);
    maxSpanBox->setToolTip(QStringLiteral("How far apart on the genome a read's pieces may lie to be chained"));
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Anno file type")));
    row->addWidget(annotationTypeList);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Max span")));
    row->addWidget(maxSpanBox);
    row->addStretch();
    row->addWidget(drawButton);
    return row;
}

void CDLGDrawSeq::OnOpenQuery() {
    std::optional<std::string> path = Plat().ChooseOpenFile(
        {"(*.fa);;(*.txt);;Reads (*.fa *.fasta *.fq *.fastq *.fa.gz *.fasta.gz *.fq.gz *.fastq.gz);;All Files (*)", "",
         "", ""});
    if (!path) return;
    // The whole file, decompressed when it is gzip: a long read set is not cut at some byte count.
    if (std::optional<std::string> text = ReadQueryFile(*path)) queryEdit->setPlainText(ToQt(*text));
}

void CDLGDrawSeq::OnDraw() {
    FormState& state = session_.inputs;
    // databaseEdit and annotationEdit are made by BuildInputRows, which the constructor calls
    // before this handler can run.
    state.databasePath = databaseEdit->text().toStdString();
    state.annotationPath = annotationEdit->text().toStdString();
    SequenceDrawRequest request;
    // The query text, database and tool paths fill the search part of the request; its last two
    // members are left empty here.
    request.blast = {queryEdit->toPlainText().toStdString(), state.Database(), state.toolPaths, "", {}};
    request.annotationPath = state.annotationPath;
    request.annotationType = state.annotationType;
    request.blastOverlapAdjust = state.blastOverlapAdjust;
    // The spin box value is saved to the session first, so the next form opening shows the reach
    // used for this run.
    state.chainReach = maxSpanBox->value();
    request.reach = state.chainReach;
    request.reachHint = "Max span raises the reach.";
    {
        // Held for the search's files only: the result window may stay open as long as the user likes.
        const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
        // A false result ends the handler here, and Sequence Info is not opened.
        if (!DrawSequenceQueries(session_.sequenceResults, session_.sequenceAnnotation, session_.sequenceReference,
                                 session_.chromosomeLengths, request))
            return;
    }
    // This runs after the inner block has closed, so the lock is no longer held while the result
    // form is open.
    RunForm(FormId::SequenceInfo, session_);
}

}  // namespace tallowby
