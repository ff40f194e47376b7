# Sourced by circle_common.R: what the program tells every drawing beside its designed inputs, read
# from picture.txt in the folder of the format file the drawing is given (the program writes it
# there before each drawing), and the picture devices that follow from it.
#
# picture.txt, one setting per line, fields separated by TABs:
#   format   pdf | svg | png
#   dpi      N (50..1200), the resolution of a PNG at the drawing's page size
#   mature   yes | no: draw each circle as the circRNA it forms, inner introns as short gaps
#   isoform  NAME  GENE  STRAND   the gene and strand (+ or -) of an isoform named in the entries
# Lines of other kinds are passed over, so an older script reads a newer program's file. Without
# the file a drawing is the PDF it always was.

default_picture <- function() {
  list(format = "pdf", dpi = 300, mature = FALSE,
       isoforms = data.frame(name = character(0), gene = character(0), strand = character(0),
                             stringsAsFactors = FALSE))
}

picture <- default_picture()

read_picture_settings <- function(folder) {
  settings <- default_picture()
  path <- file.path(folder, "picture.txt")
  if (!file.exists(path)) return(settings)
  lines <- read_text_lines(path, "The picture settings file")
  isoforms <- list()
  for (k in seq_along(lines)) {
    f <- strsplit(lines[k], "\t", fixed = TRUE)[[1]]
    if (length(f) == 0) next
    bad <- function() fail("line %d of %s, \"%s\", is not a picture setting.", k, path, lines[k])
    if (f[1] == "format") {
      if (length(f) != 2 || !(f[2] %in% c("pdf", "svg", "png"))) bad()
      settings$format <- f[2]
    } else if (f[1] == "dpi") {
      dpi <- suppressWarnings(as.integer(f[2]))
      if (length(f) != 2 || is.na(dpi) || dpi < 50 || dpi > 1200) bad()
      settings$dpi <- dpi
    } else if (f[1] == "mature") {
      if (length(f) != 2 || !(f[2] %in% c("yes", "no"))) bad()
      settings$mature <- f[2] == "yes"
    } else if (f[1] == "isoform") {
      if (length(f) != 4 || !(f[4] %in% c("+", "-"))) bad()
      isoforms[[length(isoforms) + 1]] <- f[2:4]
    }
  }
  if (length(isoforms) > 0) {
    m <- do.call(rbind, isoforms)
    settings$isoforms <- data.frame(name = m[, 1], gene = m[, 2], strand = m[, 3], stringsAsFactors = FALSE)
  }
  settings
}

use_picture_settings <- function(format_file) {
  picture <<- read_picture_settings(dirname(format_file))
}

# R's PDF device sets "-" as a minus sign; a soft hyphen prints as the hyphen meant in names,
# ranges and words (and reads back as "-"). Cairo's SVG and PNG set "-" as it is, and would hide
# a soft hyphen.
hyphens <- function(text) if (picture$format == "pdf") gsub("-", "\u00ad", text, fixed = TRUE) else text

# The minus strand's sign: R's PDF device sets "-" as a minus sign already (its fonts have no
# U+2212); Cairo's devices are given the true minus sign.
strand_sign <- function(strand) if (picture$format == "pdf") strand else ifelse(strand == "-", "\u2212", strand)

# The file a picture of format `ext` takes beside the PDF the command line names: circle.pdf gives
# circle.svg, or circle-001.svg, circle-002.svg ... when it has several pages.
picture_base <- function(pdf_path) sub("\\.pdf$", "", pdf_path, ignore.case = TRUE)
picture_page_path <- function(pdf_path, page) sprintf("%s-%03d.%s", picture_base(pdf_path), page, picture$format)
picture_single_path <- function(pdf_path) paste0(picture_base(pdf_path), ".", picture$format)

# Opens the device that writes `pattern`: a PDF file as it is, or (SVG, PNG) one file per page, the
# page number put in for %03d (every other % of the name doubled).
open_device <- function(pattern, width, height) {
  switch(picture$format,
    pdf = pdf(pattern, width = width, height = height),
    svg = svg(pattern, width = width, height = height, onefile = FALSE),
    png = png(pattern, width = width, height = height, units = "in", res = picture$dpi, type = "cairo"))
}

page_pattern <- function(path) paste0(gsub("%", "%%", path, fixed = TRUE), "-%03d")

# The part name the picture is being drawn under, while it is: for SVG and PNG the pattern of its
# pages' part names.
pdf_in_progress <- NULL

# A picture is drawn under a part name beside its own ("circle.pdf.part-<process id>") and takes its
# name only when it is whole: a run stopped part-way, even killed, never leaves a cut picture where a
# viewer would open it. The folder must exist; the scripts fail before drawing otherwise.
open_picture <- function(path, width, height) {
  part <- if (picture$format == "pdf") paste0(path, ".part-", Sys.getpid())
          else paste0(page_pattern(picture_base(path)), ".", picture$format, ".part-", Sys.getpid())
  opened <- tryCatch({ open_device(part, width, height); TRUE }, error = function(e) FALSE,
                     warning = function(w) FALSE)
  if (!opened) fail(if (picture$format == "pdf") "cannot write the PDF %s." else "cannot write the picture %s.", path)
  pdf_in_progress <<- part
}

remove_parts <- function() {
  if (is.null(pdf_in_progress)) return(invisible())
  if (picture$format == "pdf") unlink(pdf_in_progress)
  else unlink(sprintf(pdf_in_progress, seq_len(999))[file.exists(sprintf(pdf_in_progress, seq_len(999)))])
}

close_picture <- function(path) {
  invisible(dev.off())
  if (picture$format == "pdf") {
    if (!file.exists(pdf_in_progress)) fail("the PDF %s was not written.", path)
    if (!suppressWarnings(file.rename(pdf_in_progress, path))) fail("the PDF %s could not be put in place.", path)
  } else {
    parts <- sprintf(pdf_in_progress, seq_len(999))
    parts <- parts[file.exists(parts)]
    if (length(parts) == 0) fail("the picture %s was not written.", picture_single_path(path))
    targets <- if (length(parts) == 1) picture_single_path(path) else picture_page_path(path, seq_along(parts))
    for (k in seq_along(parts))
      if (!suppressWarnings(file.rename(parts[k], targets[k]))) fail("the picture %s could not be put in place.", targets[k])
  }
  pdf_in_progress <<- NULL
}
