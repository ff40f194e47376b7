#include "viewer/PngFile.h"

#include "base/WholeFile.h"

#include <png.h>

#include <csetjmp>
#include <string_view>

namespace tallowby {

namespace {
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by a long jump back here: nothing with a destructor lives in this frame, so
// the jump leaves nothing behind. `rows` points at the picture's rows, top row first.
bool Encode(const BgrImage& image, png_bytep* rows, std::vector<uint8_t>& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);  // the window's pixels come blue first, as BMP keeps them
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::vector<uint8_t> PngBytes(const BgrImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    // BMP rows run bottom-up; PNG rows top-down.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    const size_t rowBytes = static_cast<size_t>(BgrImage::RowBytes(image.width));
    auto* pixels = const_cast<uint8_t*>(image.pixels.data());  // libpng only reads the rows
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = pixels + (rows.size() - 1 - i) * rowBytes;
    std::vector<uint8_t> bytes;
    if (!Encode(image, rows.data(), bytes)) return {};
    return bytes;
}

bool WritePngFile(const std::string& path, const BgrImage& image) {
    const std::vector<uint8_t> bytes = PngBytes(image);
    if (bytes.empty()) return false;
    return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tallowby
