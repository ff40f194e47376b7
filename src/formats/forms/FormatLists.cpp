/*
 * Helpers the format forms share: one builds a combo box from item strings, one reads a list back
 * as its shown text with an item index, and one selects an item only when the index fits.
 */
#include "formats/forms/FormatLists.h"

#include <QComboBox>

namespace tallowby {

QComboBox* MakeFormatList(const std::vector<std::string>& items, bool editable) {
    auto* list = new QComboBox;
    list->setEditable(editable);
    // With NoInsert, pressing Enter on a typed value does not add it to the items.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    return list;
}

WidthListEntry ReadFormatList(const QComboBox* list) {
    WidthListEntry entry;
    entry.text = list->currentText().toStdString();
    int index = list->currentIndex();
    // Example: items "1".."5" with "7" typed; the current index can still point at an item whose
    // text differs, so selectedIndex keeps its default.
    if (index >= 0 && list->itemText(index) == list->currentText()) entry.selectedIndex = index;
    return entry;
}

void SelectItem(QComboBox* list, int index) {
    if (index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

}  // namespace tallowby
