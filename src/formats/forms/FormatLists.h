#pragma once
// The drop-down lists of the format forms, and how a form reads an editable one.

#include "formats/FormatFile.h"

#include <string>
#include <vector>

class QComboBox;

namespace tallowby {

// A list of the items; an editable one keeps a typed text typed (it is checked on Apply, never
// added to the items).
QComboBox* MakeFormatList(const std::vector<std::string>& items, bool editable);

// The list's item when the shown text is that item; otherwise the shown text is a typed value.
[[nodiscard]] WidthListEntry ReadFormatList(const QComboBox* list);

// Selects an item when the index is one of the list's.
void SelectItem(QComboBox* list, int index);

}  // namespace tallowby
