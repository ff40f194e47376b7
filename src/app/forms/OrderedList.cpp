/*
 * Helpers for a QListWidget whose entries carry an integer key in Qt::UserRole beside their text.
 * AddOrSelect scans the keys through KeyOf, so a key added only through it shows at most once.
 * MoveCurrentRow and DeleteCurrentRow act only on the selected row and leave other rows in their
 * order. The list owns its items between calls.
 */
#include "app/forms/OrderedList.h"

#include <QListWidget>

namespace tallowby {

// A linear scan by key; when the key is found, its text is left as it was. A newly appended entry
// is not selected.
void AddOrSelect(QListWidget* list, const QString& text, int key) {
    for (int row = 0; row < list->count(); ++row) {
        if (KeyOf(list, row) != key) continue;
        list->setCurrentRow(row);
        return;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    list->addItem(item);
}

int KeyOf(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    // Both a row out of range (null item) and an item added without UserRole data give -1.
    return item && item->data(Qt::UserRole).isValid() ? item->data(Qt::UserRole).toInt() : -1;
}

void MoveCurrentRow(QListWidget* list, int step) {
    int row = list->currentRow();
    // For example, row 0 with step -1 gives target -1, and the last row with step +1 gives target
    // == count; both leave the list unchanged.
    int target = row + step;
    if (row < 0 || target < 0 || target >= list->count()) return;
    // takeItem detaches the item without deleting it, so the same item, with its text and key,
    // goes back in at the target.
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentRow(target);
}

void DeleteCurrentRow(QListWidget* list) {
    // takeItem hands ownership of the item to the caller, so it is deleted here; with no selection
    // nothing is removed.
    if (list->currentRow() >= 0) delete list->takeItem(list->currentRow());
}

}  // namespace tallowby
