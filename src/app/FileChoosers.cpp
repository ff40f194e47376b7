/*
 * Both functions open a file dialog whose filter follows the current database format or annotation
 * type. The chosen path is written into FormState only when it differs from the stored one; a
 * cancelled dialog leaves the state alone and returns false.
 */
#include "app/FileChoosers.h"

#include "app/SharedState.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "platform/Platform.h"

namespace tallowby {

bool ChooseDatabaseFile(FormState& state) {
    // SingleFasta offers .fa; every other format offers .txt.
    const char* extension = state.databaseFormat == DatabaseFormat::SingleFasta ? "fa" : "txt";
    FileDialogRequest request;
    request.filter = Format("Files (*.%s);;All Files (*)", extension);
    request.defaultExtension = extension;
    request.initialFolder = WorkspaceFile("database/");
    std::optional<std::string> chosen = Plat().ChooseOpenFile(request);
    if (!chosen) return false;
    if (*chosen != state.databasePath) state.databasePath = *chosen;
    return true;
}

bool ChooseAnnotationFile(FormState& state) {
    const std::string type = AnnotationTypeName(state.annotationType);
    // refFlat files are filtered as .txt; any other type name is used as the extension itself,
    // both plain and with .gz.
    std::string extension = type == "refFlat" ? "txt" : type;
    FileDialogRequest request;
    // Annotation files are often kept gzip-compressed; the readers take both forms.
    request.filter = Format("Files (*.%s *.%s.gz);;All Files (*)", extension.c_str(), extension.c_str());
    request.initialName = "*." + extension;
    request.defaultExtension = type;
    std::optional<std::string> chosen = Plat().ChooseOpenFile(request);
    if (!chosen) return false;
    if (*chosen != state.annotationPath) state.annotationPath = *chosen;
    return true;
}

}  // namespace tallowby
