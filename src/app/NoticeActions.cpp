/*
 * Keeps one action per notice kind in a function-local static map. Registering swaps the new
 * action in and returns the old one.
 */
#include "app/NoticeActions.h"

#include <map>

namespace tallowby {

namespace {
std::map<NoticeKind, std::function<void()>>& Actions() {
    static std::map<NoticeKind, std::function<void()>> actions;
    return actions;
}
}  // namespace

std::function<void()> RegisterNoticeAction(NoticeKind kind, std::function<void()> action) {
    std::swap(Actions()[kind], action);
    return action;
}

bool RunNoticeAction(NoticeKind kind) {
    auto found = Actions().find(kind);
    // A registered but empty function counts as no action.
    if (found == Actions().end() || !found->second) return false;
    found->second();
    return true;
}

}  // namespace tallowby
