/*
 * Loads the viewer's bitmap text and draws it with OpenGL. Fontconfig names a font file, FreeType
 * renders each character in monochrome once per run for every pixel size, and the results are
 * cached in a static map keyed by size. BuildFonts then compiles that cache into display lists
 * inside the window context that is current, and records each size's first list in the scene.
 * DrawText needs those lists, so BuildFonts must run in the same context first, and DrawText does
 * nothing until fontsReady is set.
 */
#include "viewer/ViewerFonts.h"

#include "base/Messages.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>

namespace tallowby {

namespace {
// Display list i of a size holds character kFirstChar + i, so 96 lists cover codes 32 to 127.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 96;

// One character as glBitmap wants it: rows bottom-up, bits packed from the most significant.
struct Glyph {
    int width = 0, rows = 0;
    float originX = 0, originY = 0, advance = 0;
    std::vector<uint8_t> bits;
};
using GlyphSet = std::vector<Glyph>;

// Returns the file of fontconfig's best match after configuration and default substitution, or ""
// when initialisation, parsing or matching fails. The path is copied into the string before the
// match that owns it is destroyed.
std::string FindFontFile() {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Georgia:bold"));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// FreeType rows run top-down with pitch bytes each, and glBitmap reads bottom-up, so source row r
// lands in slot rows-1-r. Only (width+7)/8 bytes per row are kept, which drops the pitch padding.
// Example: width 9 and 12 rows give 2 bytes per row and 24 bytes in all. The origins put the
// baseline at the raster position, and the advance is 26.6 fixed point, hence the division by 64.
Glyph CopyGlyph(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.originX = static_cast<float>(-slot->bitmap_left);
    glyph.originY = static_cast<float>(glyph.rows - slot->bitmap_top);
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(rowBytes * glyph.rows), 0);
    for (int row = 0; row < glyph.rows; ++row) {
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + rowBytes,
                  glyph.bits.begin() + static_cast<ptrdiff_t>((glyph.rows - 1 - row) * rowBytes));
    }
    return glyph;
}

// Pixel size -> its 96 glyphs; empty when no font could be loaded.
const std::map<int, GlyphSet>& Glyphs() {
    // The initialiser runs once, on the first call. A size that FT_Set_Pixel_Sizes rejects gets no
    // entry at all, so the map can be shorter than ViewerFontSizes(). BuildFonts treats that as
    // failure.
    static const std::map<int, GlyphSet> glyphs = [] {
        std::map<int, GlyphSet> sets;
        FT_Library library = nullptr;
        if (ViewerFontFile().empty() || FT_Init_FreeType(&library) != 0) return sets;
        FT_Face face = nullptr;
        if (FT_New_Face(library, ViewerFontFile().c_str(), 0, &face) == 0) {
            for (int size : ViewerFontSizes()) {
                if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
                GlyphSet& set = sets[size];
                for (int c = kFirstChar; c < kFirstChar + kCharCount; ++c) {
                    bool loaded =
                        FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
                        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
                    // A character that fails to load, or is not monochrome, still takes its slot
                    // as an empty Glyph, so every set keeps 96 entries and index = code - 32.
                    set.push_back(loaded ? CopyGlyph(face->glyph) : Glyph{});
                }
            }
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        return sets;
    }();
    return glyphs;
}

// Reserves 96 consecutive list names. Each list draws one bitmap and moves the raster position on
// by the glyph's advance, so calling lists in sequence lays text out left to right. An empty glyph
// compiles to a zero-size bitmap with no advance.
unsigned CompileLists(const GlyphSet& set) {
    const GLuint base = glGenLists(kCharCount);
    // Rows were packed without padding in CopyGlyph, so GL must not assume any row alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < kCharCount; ++i) {
        const Glyph& glyph = set[static_cast<size_t>(i)];
        glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
        glBitmap(glyph.width, glyph.rows, glyph.originX, glyph.originY, glyph.advance, 0,
                 glyph.bits.empty() ? nullptr : glyph.bits.data());
        glEndList();
    }
    return base;
}

// Every byte outside 32..126 becomes '?', so each byte passed to glCallLists selects a compiled
// list.
std::string Printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < kFirstChar || static_cast<unsigned char>(c) > 126) c = '?';
    return shown;
}
}  // namespace

const std::vector<int>& ViewerFontSizes() {
    static const std::vector<int> sizes = {11, 12, 14, 15, 17, 18};
    return sizes;
}

const std::string& ViewerFontFile() {
    static const std::string file = FindFontFile();
    return file;
}

bool BuildFonts(ViewerScene& scene) {
    const auto& glyphs = Glyphs();
    // A size count that differs from ViewerFontSizes() means no font, or at least one size
    // missing. The static flag limits the message to the first failure, but false is returned on
    // every call.
    if (glyphs.size() != ViewerFontSizes().size()) {
        static bool told = false;
        if (!told) ShowError("No bold serif font was found for the viewer's text (fontconfig \"Georgia:bold\").");
        told = true;
        return false;
    }
    // Emptied first so the scene holds only list bases made in the current context.
    scene.fontListBase.clear();
    for (const auto& [size, set] : glyphs) scene.fontListBase[size] = CompileLists(set);
    scene.fontsReady = true;
    return true;
}

void DrawText(const ViewerScene& scene, int size, float x, float y, const std::string& text) {
    if (!scene.fontsReady) return;
    auto font = scene.fontListBase.find(size);
    if (font == scene.fontListBase.end() || text.empty()) return;
    const std::string shown = Printable(text);
    // Saving these attribute groups restores the caller's list base, enables and current colour
    // afterwards.
    glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The raster colour is captured by glRasterPos, so it must be set before that call.
    glColor4f(0, 0, 0, 0);
    glRasterPos2f(x, y);
    // Offsetting the base by -kFirstChar makes byte c call list base + c - 32.
    glListBase(font->second - kFirstChar);
    glCallLists(static_cast<GLsizei>(shown.size()), GL_UNSIGNED_BYTE, shown.data());
    glPopAttrib();
}

}  // namespace tallowby
