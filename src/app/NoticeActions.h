#pragma once
// The notice form's content and what its OK button does. The subsystem that owns an action
// registers it for its kind; a kind without an action just closes the form.
//
// Use: RunNoticeForm({text, "Adjust", NoticeKind::AdjustInputSite});   (app/forms/CDLGErrCircConfig.h)

#include <functional>
#include <string>

namespace tallowby {

enum class NoticeKind {
    None,             // OK only closes the form
    AdjustInputSite,  // the site info search's offer: move the site to the splice motif found
};

struct Notice {
    std::string text;        // shown in the form
    std::string buttonText;  // caption of its OK button
    NoticeKind kind = NoticeKind::None;
};

// Returns the action it replaces (empty when there was none).
std::function<void()> RegisterNoticeAction(NoticeKind kind, std::function<void()> action);
// Runs the action registered for the kind; false when there is none.
bool RunNoticeAction(NoticeKind kind);

}  // namespace tallowby
