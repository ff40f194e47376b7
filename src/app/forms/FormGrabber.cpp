/*
 * Saves a PNG of the main window and of every registered form into a folder; each is built on the
 * given session, shown, grabbed and destroyed in turn. A picture that cannot be written is
 * reported on stderr, and the remaining pictures are still taken.
 */
#include "app/forms/FormGrabber.h"

#include "app/forms/CTallowbyDlg.h"
#include "app/forms/FormCatalog.h"
#include "app/forms/FormDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <iostream>
#include <memory>

namespace tallowby {

namespace {
bool SavePicture(QWidget& widget, const QString& path) {
    widget.show();
    // Long enough for what a form does just after opening (the format forms paint their previews
    // 100 ms in).
    QElapsedTimer opened;
    opened.start();
    while (opened.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
    bool saved = widget.grab().save(path, "PNG");
    widget.hide();
    if (!saved) std::cerr << "Cannot write " << path.toStdString() << '\n';
    return saved;
}
}  // namespace

bool GrabForms(const std::string& folder, Session& session) {
    QDir dir(QString::fromStdString(folder));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::cerr << "Cannot create " << folder << '\n';
        return false;
    }
    bool allSaved = true;
    CTallowbyDlg window(session);
    allSaved &= SavePicture(window, dir.filePath(QStringLiteral("CTallowbyDlg.png")));
    for (const FormEntry& entry : RegisteredForms()) {
        // Forms are built the same way the menu builds them, so their constructors may write to
        // the session.
        std::unique_ptr<FormDialog> form(entry.make(session));
        allSaved &=
            SavePicture(*form, dir.filePath(QString::fromUtf8(FormClassName(entry.id)) + QStringLiteral(".png")));
    }
    return allSaved;
}

}  // namespace tallowby
