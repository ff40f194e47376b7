/*
 * Supplies the fixed item lists that the sequence format form offers. Each list is built once, on
 * the first call, as a function-local static and returned by reference, so every caller shares one
 * vector. The indices stored in SequenceFormat point into these orders: index 10 is "green_yellow"
 * in the circle list and "dark green" in the linear list.
 */
#include "formats/SequenceFormat.h"

namespace tallowby {

const std::vector<std::string>& SequenceCircleColourNames() {
    // Reordering these names would shift what every stored colour index means.
    static const std::vector<std::string> names{"Blue",         "Green",     "Yellow",      "Red",      "Purple",
                                                "Brown",        "Grey",      "pink_blue",   "red_gold", "blue_green",
                                                "green_yellow", "red_green", "blue_yellow", "blue_red"};
    return names;
}

const std::vector<std::string>& SequenceLinearColourNames() {
    static const std::vector<std::string> names{"Blue",       "Green",    "Yellow",    "Red",       "Purple",
                                                "Brown",      "Grey",     "pink",      "dark blue", "dark yellow",
                                                "dark green", "dark red", "light blue"};
    return names;
}

const std::vector<std::string>& SequenceWidthItems() {
    static const std::vector<std::string> items{"1", "2", "3", "4", "5"};
    return items;
}

const std::vector<std::string>& SequenceIntervalItems() {
    // Unlike the width items, this list starts at "0", because an interval of zero is allowed.
    static const std::vector<std::string> items{"0", "1", "2", "3", "4", "5"};
    return items;
}

const std::vector<std::string>& GeneRadiusItems() {
    static const std::vector<std::string> items{"0.5", "0.6", "0.7", "0.8", "0.9"};
    return items;
}

}  // namespace tallowby
