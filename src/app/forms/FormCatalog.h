#pragma once
// Every form of the program, by FormId. A form registers itself in its own .cpp; the menu enables
// a command only when its form is registered in this build, the form pictures include it, and
// forms open one another by id (a mistyped id does not compile).
//
// Use: static const FormRegistration kRegistration{FormId::ConfigPath,
//          [](Session& session) { return new CDLGConfigPath(session); }};
//      RunForm(FormId::CircleFormat, session_);

#include <functional>
#include <string>
#include <vector>

namespace tallowby {

class FormDialog;
struct Session;

enum class FormId {
    BlastIndex,            // CDLGIndex
    DrawSite,              // CDLGDrawSite
    DrawSequence,          // CDLGDrawSeq
    CircleFormat,          // CDLGCircDrawFormat
    LinearFormat,          // CDLGLinerDrawFormat
    SequenceFormat,        // CDLGSeqDrawFormat
    Blast,                 // CDLGBlast
    ChromLengthTool,       // CDLGToolsChromLen
    ExpressionTool,        // CDLGToolsExpress
    DistributionTool,      // CDLGToolsDistribution
    CustomCircleTool,      // CDLGToolsCustomCircStruct
    CircleTableTool,       // CDLGToolsCircleTable
    ConfigPath,            // CDLGConfigPath
    ConfigDatabaseFormat,  // CDLGConfigDBFormat
    HelpAbout,             // CDLGAbout
    About,                 // CAboutDlg (the context menu's About)
    Notice,                // CDLGErrCircConfig
    ViewerHelp,            // CDLGOpenGLMessage
    IsoformChooser,        // CDLGDrawSiteMulty
    SiteInfo,              // CDLGSiteInfo
    SequenceInfo,          // CDLGDrawSeqOpen
    SequenceChooser,       // CDLGDrawSeqOpenSub1ChooseCircle
};

// The form's class name: its object name, the name of its picture and of its modal run.
[[nodiscard]] const char* FormClassName(FormId id);

struct FormEntry {
    FormId id;
    std::function<FormDialog*(Session&)> make;
};

const std::vector<FormEntry>& RegisteredForms();
[[nodiscard]] bool IsFormBuilt(FormId id);

// Builds the registered form on the session, runs it modally through the platform and destroys it;
// false when no such form exists in this build.
bool RunForm(FormId id, Session& session);

// Runs a chooser form modally and says whether the user confirmed a choice (its OK accepted the
// form); false as well when no such form exists in this build.
[[nodiscard]] bool RunChooser(FormId id, Session& session);

struct FormRegistration {
    FormRegistration(FormId id, std::function<FormDialog*(Session&)> make);
};

}  // namespace tallowby
