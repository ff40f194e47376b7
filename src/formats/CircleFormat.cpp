/*
 * Supplies the fixed lists behind the circle format's index fields; each is built once on first
 * call in a function-local static and returned by reference.
 */
#include "formats/CircleFormat.h"

namespace tallowby {

namespace {
// Both ends are included: NumberTexts(3, 10) gives the eight items "3" to "10", so item i holds
// the value i + 3.
std::vector<std::string> NumberTexts(int first, int last) {
    std::vector<std::string> texts;
    for (int value = first; value <= last; ++value) texts.push_back(std::to_string(value));
    return texts;
}
}  // namespace

const std::vector<std::string>& CircleColourNames() {
    static const std::vector<std::string> names = {
        "Blue",          "Green",          "Yellow",           "Red", "Purple", "Brown", "Grey", "pink_white_blue",
        "red_wood_gold", "blue_red_green", "blue_yellow_green"};
    return names;
}

const std::vector<std::string>& CircleWidthItems() {
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& CircleIntervalItems() {
    // Starting at 0, item i of the interval list holds the value i.
    static const std::vector<std::string> items = NumberTexts(0, 10);
    return items;
}

}  // namespace tallowby
