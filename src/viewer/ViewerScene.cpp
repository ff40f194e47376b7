#include "viewer/ViewerScene.h"

#include <algorithm>

namespace tallowby {

SiteGeometry GeometryOf(const SiteRange& site) {
    SiteGeometry geometry;
    geometry.mid = (static_cast<double>(site.start) + site.end) / 2.0;
    // A site always has end > start once checked; never divide by zero on a stray call.
    geometry.length = std::max(1, site.end - site.start);
    return geometry;
}

DrawnRange DrawnRangeOf(const ViewerScene& scene) {
    if (scene.locus.HasParts()) return {scene.locus.rangeLo, scene.locus.rangeHi};
    return {scene.site.start, scene.site.end};
}

void ResetView(ViewerScene& scene) {
    scene.view = ViewerView{};
    const double mid = GeometryOf(scene.site).mid;
    const DrawnRange range = DrawnRangeOf(scene);
    scene.view.leftExtent = static_cast<float>(mid - range.lo);
    scene.view.rightExtent = static_cast<float>(range.hi - mid);
}

}  // namespace tallowby
