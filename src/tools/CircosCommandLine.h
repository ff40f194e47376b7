#pragma once
// The circos command line of the distribution picture (paths quoted as base/CommandLines.h quotes
// them).

#include <optional>
#include <string>

namespace tallowby {

// circos with the workspace's output/tools/circle_distribution/circos.conf, writing the picture
// png/<pictureName>.png beside it; the configuration and output paths are relative to the
// workspace (circos's working folder) when the workspace path holds a blank.
[[nodiscard]] std::optional<std::string> BuildCircosCommand(const std::string& program, const std::string& pictureName);

}  // namespace tallowby
