#pragma once
// The PNG pictures of the viewer windows: the same pixels as the BMP export (viewer/BmpFile.h),
// losslessly compressed, 8-bit RGB. Plain file work through libpng.

#include "viewer/BmpFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallowby {

// The PNG file's bytes for a picture; empty when libpng fails.
[[nodiscard]] std::vector<uint8_t> PngBytes(const BgrImage& image);

// Writes the picture whole or not at all, under a temporary name renamed over path. False when that
// fails (nothing is reported here; the caller says so).
[[nodiscard]] bool WritePngFile(const std::string& path, const BgrImage& image);

}  // namespace tallowby
