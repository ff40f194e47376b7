#pragma once
// What every R drawing is told beside its designed inputs (the info files, the format files and the
// command line, which stay as they are): the picture's file format and resolution, whether circles
// are drawn mature, and the gene and strand of each isoform the titles and rings name. It goes to R
// as picture.txt beside the format file the drawing hands R, written before each drawing.
//
// The pictures of a drawing whose command line names `circle.pdf`: that PDF, or beside it
// `circle.svg` / `circle.png`, or for a drawing of several pages `circle-001.svg`, `circle-002.svg`...
//
// Use: PictureSettings picture{session.formats.picture, mature, IsoformLabels(circles)};
//      if (!WritePictureSettings(picture, circleFormatFile)) return false;

#include "formats/PictureFormat.h"
#include "site/CircleSet.h"

#include <map>
#include <string>
#include <vector>

namespace tallowby {

struct IsoformLabel {
    std::string gene;  // the name the annotation gives the isoform's gene
    bool plus = true;
};

struct PictureSettings {
    PictureChoice choice;
    bool mature = false;                           // exonic pieces at their length, inner introns as gaps
    std::map<std::string, IsoformLabel> isoforms;  // isoform name -> its gene and strand
};

// The isoforms of the set's drawn entries with their genes and strands.
[[nodiscard]] std::map<std::string, IsoformLabel> IsoformLabels(const CircleSet& circles);

// picture.txt's text: "format", "dpi", "mature" lines, then an "isoform NAME GENE STRAND" line per
// isoform (TABs between the fields; a TAB or line break inside a name becomes a blank).
[[nodiscard]] std::string PictureSettingsText(const PictureSettings& settings);

// The picture.txt the scripts read: beside the format file they are given.
[[nodiscard]] std::string PictureSettingsPath(const std::string& formatFile);

// Writes picture.txt whole or not at all; false after "Failed to write %s.".
[[nodiscard]] bool WritePictureSettings(const PictureSettings& settings, const std::string& formatFile);

// The picture of a one-page drawing named `pdf` on the command line, in `format`.
[[nodiscard]] std::string PicturePath(const std::string& pdf, PictureFormat format);

// Page `page` (from 1) of a drawing of several pages in SVG or PNG: NAME-001.svg ...
[[nodiscard]] std::string PicturePagePath(const std::string& pdf, PictureFormat format, int page);

// The pictures R wrote for `pdf`: the one file, else the numbered pages in order; none when R wrote
// nothing.
[[nodiscard]] std::vector<std::string> WrittenPictures(const std::string& pdf, PictureFormat format);

// Removes every picture an earlier drawing of `pdf` left in `format` (the file, numbered pages) and
// what killed runs left under part names, so that an older picture never passes for this run's.
void RemoveOlderPictures(const std::string& pdf, PictureFormat format);

}  // namespace tallowby
