# Draws the circles of many sites into one PDF, one page per site, each page the picture 3D.R or
# 2D.R draws for that site; R and circlize start once for all of them.
# Rscript circle_pages.R <3D|2D> <page list> <circle format file> <PDF>
#
# The page list has one line per page, in page order, fields separated by TABs:
#   draw  FOLDER  TITLE   a site folder laid out as 3D.R reads it (relative to the list's folder)
#   note  TITLE   TEXT    a page that only says why its site is not drawn
# TITLE names the site on a page that is not drawn.
#
# As each page is done, one line goes to stdout: "page N drawn", "page N noted", or
# "page N failed MESSAGE" (TABs between the fields) when a site could not be drawn; that page then
# says why, and the next page follows. A failure that concerns every page (the command line, the
# page list, the format file, circlize, the PDF) ends the run with one "Error:" line on stderr, a
# non-zero exit and no PDF.
#
# Rscript passes the script's path as --file=, with every blank written as "~+~"; try the path with
# the blanks put back first, then as given (a folder may really be named with "~+~").
script_file <- sub("^--file=", "", grep("^--file=", commandArgs(trailingOnly = FALSE), value = TRUE)[1])
common <- file.path(dirname(c(gsub("~+~", " ", script_file, fixed = TRUE), script_file)), "circle_common.R")
source(common[file.exists(common)][1])

read_page_list <- function(path) {
  lines <- read_text_lines(path, "The page list")
  lines <- lines[lines != ""]
  if (length(lines) == 0) fail("the page list %s names no page.", path)
  fields <- strsplit(lines, "\t", fixed = TRUE)
  pages <- lapply(seq_along(fields), function(k) {
    f <- fields[[k]]
    if (length(f) == 3 && f[1] == "draw")
      return(list(kind = "draw", folder = file.path(dirname(path), f[2]), title = f[3]))
    if (length(f) == 3 && f[1] == "note") return(list(kind = "note", title = f[2], text = f[3]))
    fail("line %d of %s should be draw, a folder and a title, or note, a title and a text.", k, path)
  })
  pages
}

report_page <- function(k, status, message = NULL) {
  cat("page\t", k, "\t", status, if (!is.null(message)) paste0("\t", message), "\n", sep = "")
  flush(stdout())
}

# A page that names its site and says in a few lines why it holds no circles.
draw_note_page <- function(title, text) {
  layout(matrix(1))
  par(oma = c(0, 0, 3.2, 0), mar = c(0, 0, 0, 0))
  plot.new()
  plot.window(xlim = c(0, 1), ylim = c(0, 1))
  lines <- strwrap(text, width = 100)
  text(0.03, 0.95 - (seq_along(lines) - 1) * 0.05, lines, adj = c(0, 1), cex = 1.1)
  draw_titles(hyphens(site_locus(title)), "not drawn")
}

# A drawing that stopped part-way leaves its page half drawn: paint it over white and use the same
# page for the note, so that page N stays the N-th site.
clear_current_page <- function() {
  circos.clear()
  layout(matrix(1))
  par(oma = c(0, 0, 0, 0), mar = c(0, 0, 0, 0), new = TRUE)
  plot.new()
  plot.window(xlim = c(0, 1), ylim = c(0, 1))
  rect(-0.1, -0.1, 1.1, 1.1, col = "white", border = NA, xpd = NA)
  par(new = TRUE)
}

# The message of a failed site without the temporary folder it was read from.
site_message <- function(condition, folder) {
  text <- gsub(paste0(folder, "/"), "", conditionMessage(condition), fixed = TRUE)
  gsub("[\t\r\n]+", " ", text)
}

draw_listed_page <- function(k, page, format, three_d) {
  if (page$kind == "note") {
    draw_note_page(page$title, page$text)
    report_page(k, "noted")
    return(invisible())
  }
  failed <- function(condition, started) {
    message <- site_message(condition, page$folder)
    if (started) clear_current_page()
    draw_note_page(page$title, paste("The circles of this site could not be drawn:", message))
    report_page(k, "failed", message)
  }
  site <- tryCatch(read_site_page(page$folder, "info.txt", FALSE, format),
                   circle_failure = identity, error = identity)
  if (inherits(site, "condition")) return(failed(site, FALSE))
  drawn <- tryCatch({ draw_site_page(site, format, three_d); NULL },
                    circle_failure = identity, error = identity)
  if (!is.null(drawn)) return(failed(drawn, TRUE))
  report_page(k, "drawn")
}

run_circle_pages <- function() {
  args <- commandArgs(trailingOnly = TRUE)
  if (length(args) != 4 || !(args[1] %in% c("3D", "2D")))
    fail("usage: Rscript circle_pages.R <3D|2D> <page list> <circle format file> <PDF>")
  three_d <- args[1] == "3D"
  pages <- read_page_list(args[2])
  format <- read_format(args[3])
  use_picture_settings(args[3])
  require_circlize()
  # The caller names a part file here (for SVG and PNG the pattern of one part file per page, the
  # page number put in for %03d) and gives the pictures their names once the run succeeded.
  pdf_path <- args[4]
  opened <- tryCatch({ open_device(pdf_path, site_page_width, site_page_height); TRUE },
                     error = function(e) FALSE, warning = function(w) FALSE)
  if (!opened) fail("cannot write the picture %s.", pdf_path)
  pdf_in_progress <<- pdf_path
  for (k in seq_along(pages)) draw_listed_page(k, pages[[k]], format, three_d)
  invisible(dev.off())
  written <- if (picture$format == "pdf") pdf_path else sprintf(pdf_path, 1)
  if (!file.exists(written)) fail("the picture %s was not written.", written)
  pdf_in_progress <<- NULL
}

tryCatch(run_circle_pages(), error = function(e) fail("%s", conditionMessage(e)))
