/*
 * Applies the viewer's key and window-size rules as plain arithmetic on a ViewerView. An arrow
 * press first measures how many bases the screen shows on each side at the current zoom and pan.
 * It then compares that with the genes' extents to allow or refuse the press. Zoom and pan both
 * preserve panOffset = scaleX * translateX.
 */
#include "viewer/ViewerKeys.h"

namespace tallowby {

namespace {
// How many bases of the drawn genes the screen shows on each side, up to x = +-0.8.
struct Reach {
    float left, right;
};
// A screen point lies at scaleX * x + panOffset, so the edge -0.8 is at scene x = -(0.8 + p) / s,
// or (0.8 + p) / s * L bases left of the middle. Example: s = 1, p = 0 and L = 100 give 80 bases
// on each side.
Reach ReachOf(const ViewerView& view, int siteLength) {
    const double s = view.scaleX;
    const double p = view.panOffset;
    return {static_cast<float>((p + 0.8) / s * siteLength), static_cast<float>((0.8 - p) / s * siteLength)};
}

void Zoom(ViewerView& view, double factor) {
    view.scaleX = static_cast<float>(view.scaleX * factor);
    view.scaleY = static_cast<float>(view.scaleY * factor);
    // Scaling panOffset with scaleX keeps it equal to scaleX * translateX, since translateX is
    // unchanged.
    view.panOffset = static_cast<float>(view.panOffset * factor);
}

void Pan(ViewerView& view, double screenUnits) {
    // Dividing by the scale moves the picture by exactly screenUnits on screen. Example: at scale
    // 2, a 0.1 pan adds 0.05 to translateX.
    view.translateX = static_cast<float>(view.translateX + screenUnits / view.scaleX);
    view.panOffset = static_cast<float>(view.panOffset + screenUnits);
}
}  // namespace

bool ApplyArrowKey(ViewerView& view, ArrowKey key, int siteLength) {
    const Reach reach = ReachOf(view, siteLength);
    const bool moreLeft = view.leftExtent > reach.left;
    const bool moreRight = view.rightExtent > reach.right;
    switch (key) {
        case ArrowKey::Left:
            if (!moreLeft) return false;
            Pan(view, 0.1);
            return true;
        case ArrowKey::Right:
            if (!moreRight) return false;
            Pan(view, -0.1);
            return true;
        case ArrowKey::Up:
            // A press is allowed while the scale is below 10, so the last allowed press can end
            // slightly above 10.
            if (!(view.scaleX < 10)) return false;
            Zoom(view, 1.1);
            return true;
        case ArrowKey::Down:
            // Zooming out is allowed while either side still overflows. 0.9091 is about 1/1.1, so
            // one up press followed by one down press returns close to the start.
            if (!moreLeft && !moreRight) return false;
            Zoom(view, 0.9091);
            return true;
    }
    return false;
}

bool IsSaveKey(unsigned char key) { return key == 's' || key == 'S'; }

// Example: 500 x 900 asks for 680 x 900 and stores 680 x 900, so the scene already records the
// size the window will get.
ReshapeDecision DecideReshape(int width, int height) {
    ReshapeDecision decision;
    decision.storedWidth = width;
    decision.storedHeight = height;
    if (width >= kViewerMinimumSize && height >= kViewerMinimumSize) {
        decision.useWholeWindow = true;
        return decision;
    }
    decision.askForSize = true;
    decision.askedWidth = width < kViewerMinimumSize ? kViewerMinimumSize : width;
    decision.askedHeight = height < kViewerMinimumSize ? kViewerMinimumSize : height;
    decision.storedWidth = decision.askedWidth;
    decision.storedHeight = decision.askedHeight;
    return decision;
}

}  // namespace tallowby
