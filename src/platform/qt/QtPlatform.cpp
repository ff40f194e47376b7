/*
 * Implements Platform on Qt widgets. Message boxes and file dialogs run modally through exec.
 * Files open through the desktop opener after an xdg-mime check. External programs run through
 * ProcessRunner on a worker thread. WaitWhile ties the last part together: it sets up an
 * InputPause over the visible windows, then spins a local QEventLoop so they keep repainting. The
 * worker quits that loop once the blocking call returns.
 */
#include "platform/qt/QtPlatform.h"

#include "platform/ProcessRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSpacerItem>
#include <QUrl>

#include <thread>
#include <vector>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Notices and questions get the warning icon, settings problems and errors the critical icon, and
// information no icon.
QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Notice:
        case MessageKind::Question:
            return QMessageBox::Warning;
        case MessageKind::SettingsProblem:
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            break;
    }
    return QMessageBox::NoIcon;
}

// A window manager elides a title wider than its window ("Tal... ge" over "Saved!"): keep the box
// wide enough for the whole title and the title bar's own buttons.
void KeepTitleWhole(QMessageBox& box) {
    // The title's width in the application font, plus the allowance for the title bar's buttons.
    // For example, a 100-pixel title needs 260 pixels.
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
    // A zero-height spacer across a new last row makes the grid at least that wide. When the
    // layout is not a grid, nothing is added.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(nullptr, QString(), ToQt(request.initialFolder), ToQt(request.filter));
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Qt appends the default suffix when the user types a name without one.
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    if (!request.initialName.empty()) dialog.selectFile(ToQt(request.initialName));
    // Cancelling and an empty selection both give nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
}  // namespace

bool QtPlatform::Message(MessageKind kind, const std::string& text, QuestionButtons buttons) {
    QMessageBox box(IconOf(kind), QString::fromUtf8(MessageTitle(kind)), ToQt(text));
    KeepTitleWhole(box);
    if (kind == MessageKind::Question) {
        bool okCancel = buttons == QuestionButtons::OkCancel;
        // OkCancel shows Ok and Cancel; any other buttons value shows Yes and No. Either Ok or Yes
        // counts as true.
        box.setStandardButtons(okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::No);
        int answer = box.exec();
        return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return true;
}

std::optional<std::string> QtPlatform::ChooseOpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtPlatform::ChooseSaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<std::string> QtPlatform::BrowseFolder() {
    // Qt reports a cancelled folder dialog as an empty string.
    QString folder = QFileDialog::getExistingDirectory(nullptr, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

namespace {
// Whether the desktop names a program for the file's type. The desktop's opener starts whether or
// not one exists, so it cannot say itself. Unknown (no xdg-mime) counts as yes.
bool DesktopHasProgramFor(const QString& path) {
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // When xdg-mime is missing, runs beyond five seconds or crashes, the answer is yes and the
    // opener is still tried. Otherwise any non-blank output names a program.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}
}  // namespace

void QtPlatform::OpenWithDefaultViewer(const std::string& path) {
    const QString file = ToQt(path);
    // openUrl is only tried when a program is known. When it is skipped or fails, the file's name
    // and folder go to the status line instead.
    if (DesktopHasProgramFor(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return;
    const QFileInfo info(file);
    SetStatus(QStringLiteral("No program here opens %1; it is in %2")
                  .arg(info.fileName(), info.absolutePath())
                  .toStdString());
}

namespace {
// While a program runs, the visible windows repaint but take no command: their enabled buttons are
// disabled, and closing them (the close box, Escape) is refused, until the pause ends.
class InputPause : public QObject {
public:
    // Only buttons that were enabled are disabled and remembered. The destructor re-enables just
    // those, so buttons already disabled for other reasons stay disabled.
    InputPause() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            window->installEventFilter(this);
            windows_.emplace_back(window);
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isEnabled()) continue;
                button->setEnabled(false);
                buttons_.emplace_back(button);
            }
        }
    }
    // A QPointer turns null when its button or window is deleted during the pause, so those
    // entries are skipped.
    ~InputPause() override {
        for (const QPointer<QAbstractButton>& button : buttons_)
            if (button) button->setEnabled(true);
        for (const QPointer<QWidget>& window : windows_)
            if (window) window->removeEventFilter(this);
    }
    InputPause(const InputPause&) = delete;
    InputPause& operator=(const InputPause&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ignoring and consuming the close event keeps the window open. Escape is swallowed as
        // well, because a dialog closes on it.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QPointer<QAbstractButton>> buttons_;
    std::vector<QPointer<QWidget>> windows_;
};
}  // namespace

ProcessResult QtPlatform::RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    ProcessResult result;
    // The lambda writes result by reference. WaitWhile returns only after the worker has joined,
    // so result is set by then.
    WaitWhile([&] { result = RunProcess(arguments, workingFolder); });
    return result;
}

std::vector<ProcessResult> QtPlatform::RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                                   const std::string& workingFolder) {
    std::vector<ProcessResult> results;
    WaitWhile([&] { results = RunProcesses(runs, workingFolder); });
    return results;
}

void QtPlatform::WaitWhile(const std::function<void()>& blockingCall) {
    // Without a QApplication there is no event loop to keep alive, so the call runs on this
    // thread.
    if (!QApplication::instance()) {
        blockingCall();
        return;
    }
    InputPause pause;
    QEventLoop loop;
    // Quit is posted through a queued connection, so it runs on the loop's thread. If the call
    // ends before exec starts, the posted quit waits in the queue and still ends the loop.
    std::thread worker([&] {
        blockingCall();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Joining before returning keeps the loop and the call's captures alive for as long as the
    // worker uses them. The pause is undone only after that.
    worker.join();
}

}  // namespace tallowby
