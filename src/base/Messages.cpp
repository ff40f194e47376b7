#include "base/Messages.h"

#include "base/Text.h"

namespace tallowby {

void ReportWriteFailure(const std::string& path) { ShowError(Format("Failed to write %s.", path.c_str())); }

}  // namespace tallowby
