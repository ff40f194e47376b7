/*
 * Builds the colour lists that the linear viewer pictures read. Each named scheme in kGeneSchemes
 * holds base RGB triples. GeneColoursOf finds a scheme by name and expands it either into shaded
 * pairs lowered by 0.02 or into flat entries with one colour repeated. PrepareViewerColours fills
 * empty sets with defaults, taking the sequence colours from the "blue_yellow_green" shade list.
 * For single-colour drawing it copies the first colour of each pair over the second.
 */
#include "formats/ViewerColours.h"

#include "formats/ColourNames.h"

#include <array>

namespace tallowby {

namespace {
using Triple = std::array<double, 3>;

struct GeneScheme {
    const char* name;
    Triple cdsTop, cdsBottom;
    Triple intronTop, intronBottom;
    Triple utrTop, utrBottom, utrOutline;
    Triple bandFill, bandBorder;
    Triple expression, expressionSecond;
};

// The first entry, "blue", is both the fallback for unknown names and the default gene set, so it
// has to stay first.
const GeneScheme kGeneSchemes[] = {
    {"blue",
     {0.1, 0.2, 0.95},
     {0.01, 0.08, 0.45},
     {0.5, 0.5, 0.68},
     {0.5, 0.5, 0.68},
     {1, 1, 1},
     {0.65, 0.65, 0.85},
     {0.1, 0.2, 0.5},
     {0.7, 0.8, 0.95},
     {0.6, 0.7, 0.85},
     {0.2, 0.2, 1},
     {0, 0, 0}},
    {"green",
     {0.2, 0.82, 0.25},
     {0.12, 0.58, 0.18},
     {0.5, 0.68, 0.5},
     {0.4, 0.5, 0.4},
     {1, 1, 1},
     {0.65, 0.9, 0.8},
     {0.1, 0.5, 0.2},
     {0.75, 0.95, 0.82},
     {0.5, 0.85, 0.65},
     {0.2, 1, 0.2},
     {0, 0, 0}},
    {"red",
     {0.82, 0.2, 0.25},
     {0.58, 0.12, 0.18},
     {0.68, 0.5, 0.5},
     {0.5, 0.4, 0.4},
     {1, 1, 1},
     {0.9, 0.65, 0.8},
     {0.5, 0.1, 0.2},
     {0.95, 0.85, 0.85},
     {0.85, 0.6, 0.65},
     {1, 0.2, 0.2},
     {0, 0, 0}},
    {"yellow",
     {0.86, 0.86, 0.2},
     {0.6, 0.6, 0.15},
     {0.68, 0.68, 0.5},
     {0.5, 0.5, 0.4},
     {1, 1, 1},
     {0.9, 0.9, 0.8},
     {0.5, 0.5, 0.2},
     {0.95, 0.95, 0.85},
     {0.85, 0.85, 0.65},
     {1, 1, 0.2},
     {0, 0, 0}},
    {"purple",
     {0.78, 0.25, 0.82},
     {0.55, 0.15, 0.58},
     {0.68, 0.5, 0.68},
     {0.5, 0.4, 0.5},
     {1, 1, 1},
     {0.88, 0.7, 0.9},
     {0.48, 0.1, 0.5},
     {0.88, 0.86, 0.9},
     {0.8, 0.65, 0.82},
     {1, 0.2, 1},
     {0, 0, 0}},
    {"green & blue",
     {0.2, 0.8, 0.8},
     {0.15, 0.58, 0.58},
     {0.5, 0.68, 0.68},
     {0.5, 0.68, 0.68},
     {1, 1, 1},
     {0.65, 0.85, 0.85},
     {0.1, 0.5, 0.5},
     {0.8, 0.9, 0.9},
     {0.6, 0.85, 0.85},
     {0.2, 1, 1},
     {0, 0, 0}},
    {"grey",
     {0.68, 0.68, 0.68},
     {0.5, 0.5, 0.5},
     {0.6, 0.6, 0.6},
     {0.6, 0.6, 0.6},
     {1, 1, 1},
     {0.85, 0.85, 0.85},
     {0.4, 0.4, 0.4},
     {0.9, 0.9, 0.9},
     {0.8, 0.8, 0.8},
     {0.2, 0.2, 0.2},
     {0, 0, 0}},
};

const GeneScheme& FindScheme(const std::string& name) {
    for (const GeneScheme& scheme : kGeneSchemes)
        if (name == scheme.name) return scheme;
    return kGeneSchemes[0];
}

// The colours as floats, each component lowered by `darken` (computed in double).
std::vector<float> Entry(std::initializer_list<Triple> colours, double darken = 0.0) {
    std::vector<float> floats;
    for (const Triple& colour : colours)
        for (double component : colour) floats.push_back(static_cast<float>(component - darken));
    return floats;
}

GeneColourSet ShadedSet(const GeneScheme& s, double darken) {
    return {Entry({s.cdsTop, s.cdsBottom}, darken), Entry({s.intronTop, s.intronBottom}, darken),
            Entry({s.utrTop, s.utrBottom, s.utrOutline}, darken), Entry({s.bandFill, s.bandBorder}, darken),
            Entry({s.expression, s.expressionSecond}, darken)};
}

GeneColourSet FlatSet(const GeneScheme& s) {
    // The flat CDS colour leans towards the top colour; the sum is taken in float.
    Triple mix{};
    // For "blue": red is 0.8 × 0.1 + 0.2 × 0.01 = 0.082, green is 0.8 × 0.2 + 0.2 × 0.08 = 0.176,
    // and blue is 0.8 × 0.95 + 0.2 × 0.45 = 0.85.
    for (size_t c = 0; c < 3; ++c)
        mix[c] = 0.8f * static_cast<float>(s.cdsTop[c]) + 0.2f * static_cast<float>(s.cdsBottom[c]);
    // Each entry repeats one colour, and the UTR outline takes the intron top colour, so the flat
    // set has neither gradient nor a separate outline.
    return {Entry({mix, mix}), Entry({s.intronTop, s.intronTop}), Entry({s.utrTop, s.utrTop, s.intronTop}),
            Entry({s.bandFill, s.bandFill}), Entry({s.expression, s.expression})};
}

std::vector<float> ScaledShades(const std::vector<int>& shades, std::initializer_list<int> picks) {
    std::vector<float> floats;
    for (int pick : picks) {
        // Picks count from 1, hence pick - 1. Each chosen shade's 0..255 components become 0..1
        // floats.
        Rgb255 colour = ShadeOf(shades, pick - 1);
        for (int component : {colour.red, colour.green, colour.blue})
            floats.push_back(static_cast<float>(component) / 255.0f);
    }
    return floats;
}

// Copies colour `from` over colour `to` (both counted from 1) of a list of triples.
void CopyColour(std::vector<float>& colours, int from, int to) {
    // Colour k takes floats 3(k-1) to 3(k-1)+2, so copying colour 1 over colour 2 copies floats
    // 0..2 onto 3..5.
    for (size_t c = 0; c < 3; ++c)
        colours[static_cast<size_t>(to - 1) * 3 + c] = colours[static_cast<size_t>(from - 1) * 3 + c];
}
}  // namespace

GeneColourSet GeneColoursOf(bool singleColour, const std::string& schemeName) {
    const GeneScheme& scheme = FindScheme(schemeName);
    return singleColour ? FlatSet(scheme) : ShadedSet(scheme, 0.02);
}

void PrepareViewerColours(GeneColourSet& geneColours, SeqColourSet& sequences, bool singleColour) {
    // The default gene set is "blue" with no darkening, unlike the 0.02 that GeneColoursOf
    // applies.
    if (geneColours.empty()) geneColours = ShadedSet(kGeneSchemes[0], 0.0);
    if (sequences.empty()) {
        // The pointer is dereferenced unchecked, so the "blue_yellow_green" name must be present
        // in the shade table.
        const std::vector<int>& shades = *FindColourShades("blue_yellow_green");
        // The circle entry takes shades 8, 7, 4 and 6 as head top, head bottom, tail top and tail
        // bottom. The linear entry takes 7 and 9 as top and bottom.
        sequences = {ScaledShades(shades, {8, 7, 4, 6}), ScaledShades(shades, {7, 9})};
    }
    // The copies run only when entry 0 has at least four colours (12 floats) and entry 1 at least
    // two (6 floats). Smaller sets are left as they are.
    if (singleColour && sequences.size() >= 2 && sequences[0].size() >= 12 && sequences[1].size() >= 6) {
        CopyColour(sequences[0], 1, 2);
        CopyColour(sequences[0], 3, 4);
        CopyColour(sequences[1], 1, 2);
    }
}

}  // namespace tallowby
