/*
 * Runs a Draw sequence search in a fixed order. Both input files are checked before anything runs.
 * RunSequenceBlast then writes SequenceBlastOutput, which FindSequenceSites reads, so blastn must
 * finish first. Notes from the two steps are joined and shown only once the search has ended.
 */
#include "align/SequenceDraw.h"

#include "align/SequenceSites.h"
#include "base/Checks.h"
#include "base/Messages.h"
#include "genome/AnnotationLoad.h"

namespace tallowby {

bool DrawSequenceQueries(SequenceResults& results, AnnotationModel& model, ReferenceHandle& reference,
                         ChromosomeLengthIndex& lengths, const SequenceDrawRequest& request) {
    if (!CheckInput(request.blast.database.path, "database", InputKind::File)) return false;
    if (!CheckInput(request.annotationPath, "gene annotation file", InputKind::File)) return false;
    if (!CheckAnnotationFileType(request.annotationType, AnnotationFileExtension(request.annotationPath))) return false;
    std::string readNote, siteNotes;
    {
        // With given hits, blastn does not run, so the status says the hits are being read. The
        // block ends this status together with the step.
        StatusWhile blasting(request.blast.givenHits.empty() ? "start blast..." : "reading blast hits...");
        if (!RunSequenceBlast(results, request.blast, &readNote)) return false;
    }
    {
        StatusWhile looking("looking for site...");
        const SequenceSiteInputs inputs{request.blast.database,     request.annotationPath, request.annotationType,
                                        request.blastOverlapAdjust, request.reach,          request.reachHint};
        if (!FindSequenceSites(results, SequenceBlastOutput(), inputs, model, reference, lengths, &siteNotes))
            return false;
    }
    // Said once the search is done, so that the status line keeps them.
    const std::string notes = readNote + (readNote.empty() || siteNotes.empty() ? "" : " ") + siteNotes;
    // The status is set only when there is something to say.
    if (!notes.empty()) SetStatusText(notes);
    return true;
}

}  // namespace tallowby
