// The GUI: start-up, then the main window until it closes.

#include "app/Session.h"
#include "app/forms/CTallowbyDlg.h"
#include "app/forms/FormDialog.h"
#include "app/forms/FormGrabber.h"
#include "base/Workspace.h"
#include "platform/ConsolePlatform.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <iostream>

using namespace tallowby;

// Exits with status 2 for a bad option and 1 when start-up or the form pictures fail. Otherwise it
// returns the event loop's result once the main window closes.
int main(int argc, char** argv) {
    // The QApplication must exist before parser.process, which uses it, and before any widget is
    // made.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowby"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setWindowIcon(ProgramIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tallowby, a workbench for circular RNA research"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption workspaceOption(QStringLiteral("workspace"),
                                       QStringLiteral("Use DIR as the workspace instead of the program's folder."),
                                       QStringLiteral("DIR"));
    QCommandLineOption grabOption(QStringLiteral("grab-forms"),
                                  QStringLiteral("Save a picture of every form into DIR, then exit."),
                                  QStringLiteral("DIR"));
    QCommandLineOption annotationOption(QStringLiteral("annotation"),
                                        QStringLiteral("Start with FILE as the gene annotation file."),
                                        QStringLiteral("FILE"));
    QCommandLineOption typeOption(QStringLiteral("annotation-type"),
                                  QStringLiteral("Type of the annotation file: gff3 (the default), gtf or refFlat."),
                                  QStringLiteral("TYPE"));
    QCommandLineOption databaseOption(QStringLiteral("database"),
                                      QStringLiteral("Start with FILE as the reference genome (FASTA)."),
                                      QStringLiteral("FILE"));
    parser.addOptions({workspaceOption, grabOption, annotationOption, typeOption, databaseOption});
    // process handles --help and --version, as well as unknown options, by printing and ending the
    // program.
    parser.process(application);
    // value is empty when the option is not given, so the test below also needs isSet.
    const QString type = parser.value(typeOption);
    if (parser.isSet(typeOption) && type != QStringLiteral("gff3") && type != QStringLiteral("gtf") &&
        type != QStringLiteral("refFlat")) {
        std::cerr << "tallowby: --annotation-type must be gff3, gtf or refFlat, not " << type.toStdString() << '\n';
        return 2;
    }

    // QDir of an empty path resolves to the current folder, so an empty --workspace is refused
    // rather than read as that folder.
    if (parser.isSet(workspaceOption) && parser.value(workspaceOption).isEmpty()) {
        std::cerr << "tallowby: --workspace must name a folder\n";
        return 2;
    }

    // Paths on the command line are taken from where the user stands, before start-up moves into
    // the workspace.
    auto absolute = [](const QString& path) { return QDir(path).absolutePath().toStdString(); };
    StartOptions options;
    // Without the option, the workspace stays as StartOptions sets it.
    if (parser.isSet(workspaceOption)) options.workspace = absolute(parser.value(workspaceOption));
    std::string grabFolder = parser.isSet(grabOption) ? absolute(parser.value(grabOption)) : std::string();
    // These are computed even when the options are absent, but they are used only under the isSet
    // tests further down.
    const std::string annotationPath = absolute(parser.value(annotationOption));
    const std::string databasePath = absolute(parser.value(databaseOption));

    // Forms pictured unattended must not wait on a message box.
    if (grabFolder.empty())
        InstallPlatform(std::make_unique<QtPlatform>());
    else
        InstallPlatform(std::make_unique<ConsolePlatform>());
    // This follows InstallPlatform. A workspace that cannot be started ends the program with
    // status 1 before any session exists.
    if (!StartWorkspace(options)) return 1;

    // One session for the whole run. Start values the user asked for; without options the inputs
    // start empty.
    Session session;
    if (parser.isSet(annotationOption)) session.inputs.annotationPath = annotationPath;
    if (parser.isSet(typeOption))
        session.inputs.annotationType = ParseAnnotationType(type.toStdString()).value_or(AnnotationType::Gff3);
    if (parser.isSet(databaseOption)) session.inputs.databasePath = databasePath;

    // Grab mode pictures the forms with this session and exits without showing the main window: 0
    // on success, 1 on failure.
    if (!grabFolder.empty()) return GrabForms(grabFolder, session) ? 0 : 1;

    // The window lives on main's stack, so it and the session last until exec returns.
    CTallowbyDlg window(session);
    window.show();
    return QApplication::exec();
}
