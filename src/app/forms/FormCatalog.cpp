/*
 * Keeps the list of registered forms and opens forms by id. FormRegistration objects add entries
 * during static initialisation, and lookups scan the list in order. RunForm and RunChooser both
 * build the form, run it modally and destroy it; they differ only in what they report.
 */
#include "app/forms/FormCatalog.h"

#include "app/forms/FormDialog.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace tallowby {

namespace {
std::vector<FormEntry>& Catalog() {
    // The list is a function-local static, so registrations in other files cannot run before the
    // vector exists.
    static std::vector<FormEntry> catalog;
    return catalog;
}

const FormEntry* FindForm(FormId id) {
    // This is a linear search; if an id is registered twice, the first entry is used.
    auto found =
        std::find_if(Catalog().begin(), Catalog().end(), [id](const FormEntry& entry) { return entry.id == id; });
    return found == Catalog().end() ? nullptr : &*found;
}
}  // namespace

const char* FormClassName(FormId id) {
    switch (id) {
        case FormId::BlastIndex:
            return "CDLGIndex";
        case FormId::DrawSite:
            return "CDLGDrawSite";
        case FormId::DrawSequence:
            return "CDLGDrawSeq";
        case FormId::CircleFormat:
            return "CDLGCircDrawFormat";
        case FormId::LinearFormat:
            return "CDLGLinerDrawFormat";
        case FormId::SequenceFormat:
            return "CDLGSeqDrawFormat";
        case FormId::Blast:
            return "CDLGBlast";
        case FormId::ChromLengthTool:
            return "CDLGToolsChromLen";
        case FormId::ExpressionTool:
            return "CDLGToolsExpress";
        case FormId::DistributionTool:
            return "CDLGToolsDistribution";
        case FormId::CustomCircleTool:
            return "CDLGToolsCustomCircStruct";
        case FormId::CircleTableTool:
            return "CDLGToolsCircleTable";
        case FormId::ConfigPath:
            return "CDLGConfigPath";
        case FormId::ConfigDatabaseFormat:
            return "CDLGConfigDBFormat";
        case FormId::HelpAbout:
            return "CDLGAbout";
        case FormId::About:
            return "CAboutDlg";
        case FormId::Notice:
            return "CDLGErrCircConfig";
        case FormId::ViewerHelp:
            return "CDLGOpenGLMessage";
        case FormId::IsoformChooser:
            return "CDLGDrawSiteMulty";
        case FormId::SiteInfo:
            return "CDLGSiteInfo";
        case FormId::SequenceInfo:
            return "CDLGDrawSeqOpen";
        case FormId::SequenceChooser:
            return "CDLGDrawSeqOpenSub1ChooseCircle";
    }
    // This is reached only for a value outside the enum, and it gives an empty name.
    return "";
}

const std::vector<FormEntry>& RegisteredForms() { return Catalog(); }

bool IsFormBuilt(FormId id) { return FindForm(id) != nullptr; }

namespace {
// Builds the registered form, runs it modally and destroys it; its dialog result, or nothing when no
// such form exists in this build.
std::optional<int> RunRegistered(FormId id, Session& session) {
    const FormEntry* entry = FindForm(id);
    if (!entry) return std::nullopt;
    // The form is owned here and deleted when this function returns, after its result has been
    // read.
    std::unique_ptr<FormDialog> form(entry->make(session));
    form->RunModally();
    return form->result();
}
}  // namespace

// Returns true whenever the form exists, whether the user accepted or rejected it.
bool RunForm(FormId id, Session& session) { return RunRegistered(id, session).has_value(); }

// A missing form gives nullopt, which never equals Accepted, so the result is false.
bool RunChooser(FormId id, Session& session) { return RunRegistered(id, session) == QDialog::Accepted; }

// Entries are only ever added, never removed.
FormRegistration::FormRegistration(FormId id, std::function<FormDialog*(Session&)> make) {
    Catalog().push_back({id, std::move(make)});
}

}  // namespace tallowby
