#pragma once
// What one run of the program keeps between its steps: the inputs the forms share, the current
// site, the results of the last site and sequence runs, the reference read for them, the tools'
// values. The GUI's main makes one
// for the whole run and hands it to every form; each CLI subcommand runs on one of its own. Nothing
// here is reached through a global: a form or a subcommand passes each operation the parts it
// needs, so two sessions in one process never see each other's values.

#include "align/BlastQuery.h"
#include "align/SequenceDrawing.h"
#include "align/SequenceResults.h"
#include "app/SharedState.h"
#include "formats/DrawingFormats.h"
#include "genome/AnnotationModel.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/ReferenceHandle.h"
#include "site/SiteInfo.h"
#include "site/SitePipeline.h"
#include "tools/ToolState.h"
#include "viewer/ViewerScene.h"

namespace tallowby {

struct Session {
    FormState inputs;                         // database, annotation, tool paths the forms share
    CurrentSite site;                         // written by the site forms and the sequence result pages
    SitePipelineState sitePipeline;           // the circles of the site being drawn
    AnnotationModel annotation;               // the gene model the site forms and drawings read
    SiteInfoState siteInfo;                   // Site Info's heading text and the site its search proposed
    ReferenceHandle siteInfoReference;        // the chromosome Site Info reads the site's bases from
    SequenceResults sequenceResults;          // what the last sequence search found
    AnnotationModel sequenceAnnotation;       // the sequence search's own gene model
    ReferenceHandle sequenceReference;        // the sequence search's own reference chromosome
    ChromosomeLengthIndex chromosomeLengths;  // every chromosome length measured in the run, per database
    SequenceDrawChoices sequenceDraw;         // the circles and chains last chosen for a drawing
    AnnotationModel queryAnnotation;          // the genes a drawing of chosen queries is drawn over
    SitePipelineState queryPipeline;          // the isoform circles a drawing of chosen queries is drawn on
    BlastQueryState blastQuery;               // the Blast form's texts between openings
    ToolState tools;                          // chromosome lists and expression values of the tools
    ViewerRunState viewerRun;                 // the viewer help's "Not show again"
    DrawingFormats formats;                   // the format forms' settings and the viewer colours

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

}  // namespace tallowby
