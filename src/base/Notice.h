#pragma once
// What the notice form shows: its text, the caption of its OK button and the kind that chooses what
// OK does (the actions are the forms', registered with the notice form, app/forms/CDLGErrCircConfig.h).
//
// Use: RunNoticeForm(session_, {text, "Adjust", NoticeKind::AdjustInputSite});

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

}  // namespace tallowby
