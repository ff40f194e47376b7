/*
 * Builds the colour sets of the sequence pictures from named colour lists and returns swatch fills
 * previewing them. A name maps to picks (shade numbers counted from 1 in a table name); each pick
 * becomes an RGB triple scaled to 0..1, appended to one float list. The circle list is entry 0 of
 * a SeqColourSet and the linear list entry 1.
 */
#include "formats/SequenceColours.h"

#include "formats/ColourNames.h"
#include "formats/ViewerColours.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tallowby {

namespace {

// A shade of a table name, counted from 1 as the colour picks are.
struct Pick {
    std::string table;
    int shade;
};

constexpr const char* kYellowGreen = "blue_yellow_green";
constexpr const char* kRedGreen = "blue_red_green";
constexpr const char* kPinkWhite = "pink_white_blue";

struct CirclePicks {
    Pick headTop, headBottom, tailTop, tailBottom;
};

CirclePicks CirclePicksOf(const std::string& name) {
    static const std::map<std::string, CirclePicks> gradients{
        {"green_yellow", {{kYellowGreen, 8}, {kYellowGreen, 7}, {kYellowGreen, 4}, {kYellowGreen, 6}}},
        {"red_green", {{kRedGreen, 5}, {kRedGreen, 4}, {kRedGreen, 8}, {kRedGreen, 7}}},
        {"blue_yellow", {{kYellowGreen, 2}, {kYellowGreen, 1}, {kYellowGreen, 4}, {kYellowGreen, 6}}},
        {"blue_green", {{kYellowGreen, 2}, {kYellowGreen, 1}, {kYellowGreen, 8}, {kYellowGreen, 7}}},
        {"blue_red", {{kRedGreen, 2}, {kRedGreen, 1}, {kRedGreen, 5}, {kRedGreen, 4}}},
    };
    // A gradient name wins; otherwise any table name gets shades 1, 3, 7 and 9 of its own list,
    // and an unknown name falls back to green_yellow.
    if (auto found = gradients.find(name); found != gradients.end()) return found->second;
    if (FindColourShades(name)) {
        return {{name, 1}, {name, 3}, {name, 7}, {name, 9}};
    }
    return gradients.at("green_yellow");
}

std::pair<Pick, Pick> LinearPicksOf(const std::string& name) {
    static const std::map<std::string, std::pair<Pick, Pick>> named{
        {"dark blue", {{kYellowGreen, 1}, {kYellowGreen, 3}}}, {"dark yellow", {{kYellowGreen, 4}, {kYellowGreen, 6}}},
        {"dark green", {{kRedGreen, 7}, {kRedGreen, 9}}},      {"dark red", {{kRedGreen, 4}, {kRedGreen, 6}}},
        {"pink", {{kPinkWhite, 1}, {kPinkWhite, 3}}},          {"light blue", {{kPinkWhite, 7}, {kPinkWhite, 9}}},
    };
    if (auto found = named.find(name); found != named.end()) return found->second;
    if (FindColourShades(name)) return {{name, 1}, {name, 3}};
    // After the six named pairs and then shades 1 and 3 of a table name, an unknown name falls
    // back to dark green.
    return named.at("dark green");
}

// The lookup is dereferenced directly: every pick made here names one of the three constants or a
// name FindColourShades has just found.
Rgb255 ColourOf(const Pick& pick) { return ShadeOf(*FindColourShades(pick.table), pick.shade - 1); }

void Append(std::vector<float>& components, const Rgb255& colour) {
    for (int c : {colour.red, colour.green, colour.blue}) components.push_back(static_cast<float>(c) / 255.0f);
}

Rgb255 Lighten(const Rgb255& colour) {
    return {LightenComponent(colour.red), LightenComponent(colour.green), LightenComponent(colour.blue)};
}

}  // namespace

int LightenComponent(int component) {
    double c = component;
    // Dark components gain a flat 38.25; from 175 up they scale by 2 - sqrt(c/255), e.g. 100 ->
    // 138, 200 -> 222, 255 -> 255.
    double lighter = c < 175 ? c + 38.25 : (2 - std::sqrt(c / 255.0)) * c;
    return static_cast<int>(std::min(lighter, 255.0));
}

std::vector<SwatchFill> BuildCircleSeqColours(SeqColourSet& set, const std::string& name, int width, int height) {
    CirclePicks picks = CirclePicksOf(name);
    std::vector<float> colours;
    for (const Pick& pick : {picks.headTop, picks.headBottom, picks.tailTop, picks.tailBottom})
        Append(colours, ColourOf(pick));
    set = {colours};
    // For width 101 the middle is 50: the left part shows the head top colour, the right part the
    // tail top colour.
    int middle = static_cast<int>(width * 0.5);
    return {{0, 0, middle, height, ColourOf(picks.headTop)}, {middle, 0, width, height, ColourOf(picks.tailTop)}};
}

std::vector<SwatchFill> BuildLinearSeqColours(SeqColourSet& set, const std::string& name, bool gradient, int width,
                                              int height) {
    // An empty set first gets the default circle entry (its swatch is discarded); any linear entry
    // already there is dropped, so the set ends with exactly two entries.
    if (set.empty()) BuildCircleSeqColours(set, "green_yellow", 0, 0);
    if (set.size() > 1) set.resize(1);
    auto [top, bottom] = LinearPicksOf(name);
    std::vector<float> colours;
    Append(colours, ColourOf(top));
    Append(colours, ColourOf(bottom));
    set.push_back(colours);
    Rgb255 colour = ColourOf(top);
    std::vector<SwatchFill> fills{{0, 0, width, height, colour}};
    if (gradient) {
        // The lighter fills start at a third and two thirds of the width: for 90 pixels at 30 and
        // 60.
        fills.push_back({width / 3, 0, width, height, Lighten(colour)});
        fills.push_back({2 * width / 3, 0, width, height, Lighten(Lighten(colour))});
    }
    return fills;
}

}  // namespace tallowby
