#pragma once
// A site's circles drawn from a form: the isoform chooser, then R with the session's circle format;
// when the circles do not fit, the user may open the format form that refused them. The site form
// draws its typed site this way, the circRNA table form a double-clicked junction.

namespace tallowby {

struct Session;
struct CurrentSite;

// Holds the workspace while it draws.
void DrawSiteCirclesFromForm(Session& session, const CurrentSite& site);

}  // namespace tallowby
