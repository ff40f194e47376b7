#pragma once
// The list buttons the choosers and the result window share: an ordered list of chosen items, each
// keeping a number (the row of the list it was chosen from), added to, moved and deleted.

#include <QString>

class QListWidget;

namespace tallowby {

// Appends (text, key) at the end, or selects the entry that already keeps `key`.
void AddOrSelect(QListWidget* list, const QString& text, int key);
// The key an entry keeps (-1 for none).
[[nodiscard]] int KeyOf(const QListWidget* list, int row);
// Moves the selected entry one place up (step -1) or down (+1), keeping it selected; nothing at an
// end of the list or without a selection.
void MoveCurrentRow(QListWidget* list, int step);
// Removes the selected entry, if any.
void DeleteCurrentRow(QListWidget* list);

}  // namespace tallowby
