/*
 * Draws a site's circles from a form while the workspace is held, giving DrawSiteCircles a
 * callback that runs the isoform chooser. On a refused fit it offers the format form that refused
 * the circles.
 */
#include "site/forms/SiteCircleFormDraw.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "site/SiteCircleDraw.h"

namespace tallowby {

void DrawSiteCirclesFromForm(Session& session, const CurrentSite& site) {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    const FormState& state = session.inputs;
    const SiteCircleRequest request{site, state.annotationPath, state.annotationType};
    const SiteCircleTarget target{session.annotation, session.sitePipeline, session.formats, state.toolPaths};
    std::optional<DrawOutcome> outcome =
        DrawSiteCircles(request, target, [&session] { return RunChooser(FormId::IsoformChooser, session); });
    // No outcome means nothing to report. On a refused fit the user is asked, and a yes opens the
    // sequence format form if that format refused, otherwise the circle format form.
    if (outcome && outcome->status == DrawStatus::FitRefused && AskQuestion(outcome->noticeText))
        RunForm(outcome->refusedBy == FitFormat::SequenceFormat ? FormId::SequenceFormat : FormId::CircleFormat,
                session);
}

}  // namespace tallowby
