#pragma once
// The main window: an empty client area under the command menu. Each command opens its form
// modally; a command whose form does not exist yet is shown disabled.

#include "app/forms/FormCatalog.h"

#include <QMainWindow>
#include <optional>
#include <span>
#include <string>

class QMenu;

namespace tallowby {

struct Session;

struct MenuCommand {
    const char* path;            // "draw/query/site"
    std::optional<FormId> form;  // FormId::DrawSite
};

// The menu bar in order; an entry without a form is a separator ("draw/-").
std::span<const MenuCommand> MenuCommands();

class CTallowbyDlg : public QMainWindow {
public:
    // Every form the menu opens works on `session`, which must outlive the window.
    explicit CTallowbyDlg(Session& session, QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* MenuAt(const QStringList& path);
    void BuildMenu();

    Session& session_;
};

}  // namespace tallowby
