#pragma once
// The pictures of a genomic site, drawn into the current viewer window from that window's scene
// alone: its site, its genes, its linear format switches and its colours. Scene coordinates are
// those of viewer/ViewerScene.h; the structure functions expect the model transform (zoom and pan)
// to be set already.

#include "viewer/ViewerScene.h"

namespace tallowby {

// The structure window's picture: the axis, the site label in modes Site and Express, the
// transcript rows, and above them the layer of modes Circle, Linear (viewer/SequencePictures.h) and
// Express. Records where the axis put the leftmost part (rangeLoX).
void DrawStructureScene(ViewerScene& scene);

// Smoothing, a cleared window, the site band, then ticks, numbers, background lines and the axis
// line (see viewer/AxisLayout.h) for the scene's mode. Returns the scene x of the leftmost part.
double DrawAxis(const ViewerScene& scene);

// Every transcript of the scene's genes as a row of boxes (see viewer/TrackLayout.h).
void DrawTranscriptTracks(const ViewerScene& scene);

// A UTR part: a shaded box with an outline, from xs to xe on the row with top y and height h.
void DrawUtrBox(const GeneColourSet& colours, double xs, double xe, double top, double height);

// The half arrow leaving a transcript's 3' end at x, on the row with top y and height h: to the
// right with its head above for '+', to the left with its head below for '-'.
void DrawDirectionMark(const ViewerScene& scene, double x, bool plusStrand, double top, double height);

// Mode Express, over the genes: a bar per position of the scene's expression values, one base wide
// and ending at the position, the linear value in grey with the fusion value stacked on it in the
// expression colour; the tallest stack reaches 0.8 above the base line (screen units, shrinking
// with the square root of the zoom), and its total labels a tick at the site's right end. Nothing
// is drawn when no summed value is positive.
void DrawExpression(const ViewerScene& scene);

// The "Linear pos" window's picture: the site as a band on its chromosome, which spans x = -0.8 ..
// 0.8, with ticks, the chromosome's length and the site text. Without a known chromosome length
// no band is drawn.
void DrawPosition(const ViewerScene& scene);

}  // namespace tallowby
