/*
 * Gives every form its class name as the object name, plus its title and the program icon, and
 * runs the form modally through the platform.
 */
#include "app/forms/FormDialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace tallowby {

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/icons/tallowby.svg")); }

FormDialog::FormDialog(FormId id, const QString& title, QWidget* parent)
    : QDialog(parent), className_(FormClassName(id)) {
    setObjectName(QString::fromStdString(className_));
    setWindowTitle(title);
    setWindowIcon(ProgramIcon());
}

int FormDialog::RunModally() {
    DialogModal modal(*this);
    return Plat().RunModal(modal);
}

void FormDialog::CenterOnScreen() {
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect available = screen->availableGeometry();
        // adjustSize above sets the final size first. For example, a 320×200 form on an available
        // area of 1920×1040 at the origin moves to (800, 420).
        move(available.center() - rect().center());
    }
}

}  // namespace tallowby
