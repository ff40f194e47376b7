# Draws the chosen reads of a circle site: each read as a labelled bar with its head pieces (its
# start, aligned at the circle's 3' end), its tail pieces (its end, aligned at the circle's 5'
# start), the back-splice junction between them, its mismatches and gap runs, and its bases where
# the letters fit. With no read chosen the site line stands alone.
# Rscript draw_seq.R <info_seq.txt> <sequence format file> <PDF>
# Rscript passes the script's path as --file=, with every blank written as "~+~"; try the path with
# the blanks put back first, then as given (a folder may really be named with "~+~").
script_file <- sub("^--file=", "", grep("^--file=", commandArgs(trailingOnly = FALSE), value = TRUE)[1])
folders <- dirname(c(gsub("~+~", " ", script_file, fixed = TRUE), script_file))
for (part in c("circle_common.R", "sequence_common.R")) {
  candidates <- file.path(folders, part)
  source(candidates[file.exists(candidates)][1])
}

page_width <- 11
rows_per_page <- 16
row_height <- 0.5       # inches per read
header_height <- 1.75   # title, key and site line
label_right <- 2.55     # read names end here
bar_left <- 2.7
bar_right <- page_width - 1.25
uncovered_colour <- "#B3B3B3"
junction_colour <- "#C0392B"  # replaced by one that stands apart from the read pieces

# Pieces drawn as the viewer draws them: shaded from the top colour down to the bottom colour.
shaded_rect <- function(x1, x2, y_top, y_bottom, colours) {
  bands <- 12
  ramp <- colorRampPalette(c(colours[["top"]], colours[["bottom"]]))(bands)
  edges <- seq(y_top, y_bottom, length.out = bands + 1)
  rect(x1, edges[-1], x2, edges[-(bands + 1)], col = ramp, border = ramp, lwd = 0.2)
}

read_length <- function(read) {
  ends <- vapply(read$pieces, function(p) p$end, 0)
  max(nchar(read$sequence), if (length(ends)) max(ends) else 0)
}

draw_marks <- function(positions, x_of, y_top, y_bottom, colour, border, min_width) {
  if (length(positions) == 0) return(invisible())
  left <- x_of(positions)
  right <- pmax(x_of(positions + 1), left + min_width)
  middle <- (left + right) / 2
  half <- (right - left) / 2
  rect(middle - half, y_bottom, middle + half, y_top, col = colour, border = border, lwd = 0.4)
}

draw_letters <- function(read, x_of, per_base, y_middle, fills) {
  cex <- min(0.75, 0.9 * per_base / 0.1)
  if (cex < min_text_cex || nchar(read$sequence) == 0) return(invisible())
  letters <- strsplit(read$sequence, "", fixed = TRUE)[[1]]
  positions <- seq_along(letters) - 1
  text(x_of(positions + 0.5), y_middle, letters, cex = cex, family = "mono", col = text_colour_on(fills))
}

draw_read <- function(read, number, y, longest, seq_format) {
  per_base <- (bar_right - bar_left) / longest
  x_of <- function(position) bar_left + pmax(0, position) * per_base
  length <- read_length(read)
  top <- y - 0.1
  bottom <- y - 0.34
  text(label_right, (top + bottom) / 2, hyphens(sprintf("%d  %s", number, read$id)), adj = c(1, 0.5), cex = 0.72,
       font = 2)
  rect(x_of(0), top + 0.06, x_of(length), bottom - 0.06, col = uncovered_colour, border = NA)
  fills <- rep(uncovered_colour, max(1, nchar(read$sequence)))
  for (piece in read$pieces) {
    colours <- seq_format$colours[[piece$role]]
    shaded_rect(x_of(piece$start), x_of(piece$end), top, bottom, colours)
    segments(x_of(c(piece$start, piece$end)), top, x_of(c(piece$start, piece$end)), bottom, col = "white", lwd = 0.8)
    covered <- seq_len(nchar(read$sequence))
    covered <- covered[covered > piece$start & covered <= piece$end]
    fills[covered] <- colorRampPalette(c(colours[["top"]], colours[["bottom"]]))(3)[2]
  }
  # Marks under the letters, so a mismatched base stays readable (white on black).
  for (piece in read$pieces) {
    if (seq_format$show_gap) {
      draw_marks(piece$gaps, x_of, top, bottom, gap_colour, "#444444", 0.035)
      fills[piece$gaps + 1] <- gap_colour
    }
    if (seq_format$show_mismatch) {
      draw_marks(piece$mismatches, x_of, top, bottom, mismatch_colour, NA, 0.018)
      fills[piece$mismatches + 1] <- mismatch_colour
    }
  }
  draw_letters(read, x_of, per_base, (top + bottom) / 2, fills[seq_len(nchar(read$sequence))])
  heads <- Filter(function(p) p$role == "head", read$pieces)
  tails <- Filter(function(p) p$role == "tail", read$pieces)
  if (length(heads) && length(tails)) {
    junction <- x_of(tails[[1]]$start)
    # An outline keeps the mark apart from whatever piece it stands on.
    segments(junction, top + 0.08, junction, bottom - 0.08, col = "black", lwd = 3.4)
    segments(junction, top + 0.08, junction, bottom - 0.08, col = junction_colour, lwd = 1.6)
    polygon(junction + c(-0.06, 0.06, 0), top + c(0.16, 0.16, 0.08), col = junction_colour, border = "black",
            lwd = 0.8)
  }
  text(x_of(length) + 0.08, (top + bottom) / 2, hyphens(sprintf("(%s) %s nt", read$strand, with_commas(length))),
       adj = c(0, 0.5), cex = 0.65, col = "grey25")
}

draw_key <- function(y, seq_format) {
  x <- bar_left
  item <- function(draw, label) {
    draw(x, y)
    text(x + 0.28, y, hyphens(label), adj = c(0, 0.5), cex = 0.62)
    x <<- x + 0.42 + strwidth(label, units = "user", cex = 0.62)
  }
  swatch <- function(colours) function(x, y) shaded_rect(x, x + 0.22, y + 0.07, y - 0.07, colours)
  item(swatch(seq_format$colours$head), "head piece: read start, circle's 3' end")
  item(swatch(seq_format$colours$tail), "tail piece: read end, circle's 5' start")
  item(function(x, y) {
    segments(x + 0.11, y - 0.09, x + 0.11, y + 0.09, col = "black", lwd = 3.4)
    segments(x + 0.11, y - 0.09, x + 0.11, y + 0.09, col = junction_colour, lwd = 1.6)
  }, "back-splice junction")
  if (seq_format$show_mismatch)
    item(function(x, y) rect(x + 0.08, y - 0.07, x + 0.14, y + 0.07, col = mismatch_colour, border = NA), "mismatch")
  if (seq_format$show_gap)
    item(function(x, y) rect(x + 0.08, y - 0.07, x + 0.14, y + 0.07, col = gap_colour, border = "#444444", lwd = 0.4),
         "gap run")
}

# The circle site as a line with its first and last base, which every read's junction joins.
draw_site_line <- function(y, info) {
  segments(bar_left, y, bar_right, y, lwd = 2.5, col = "grey20")
  segments(c(bar_left, bar_right), y - 0.07, c(bar_left, bar_right), y + 0.07, lwd = 1.5, col = "grey20")
  text(bar_left, y + 0.14, with_commas(info$start + 1), cex = 0.62)
  text(bar_right, y + 0.14, with_commas(info$end), cex = 0.62)
  text((bar_left + bar_right) / 2, y + 0.14, hyphens(sprintf("circle site %s, %s nt", info$chrom,
       with_commas(info$end - info$start))), cex = 0.66, font = 2)
  text(label_right, y, "site", adj = c(1, 0.5), cex = 0.72, font = 3)
}

draw_page <- function(info, reads, first, height, seq_format, page, pages) {
  par(mar = c(0, 0, 0, 0))
  plot.new()
  plot.window(xlim = c(0, page_width), ylim = c(0, height), xaxs = "i", yaxs = "i")
  genes <- unique(picture$isoforms$gene)
  locus <- sprintf("%s:%s-%s", info$chrom, with_commas(info$start + 1), with_commas(info$end))
  title <- paste(c(if (length(genes)) paste(genes, collapse = ", "), locus,
                   sprintf("circle %s nt", with_commas(info$end - info$start))), collapse = "   ")
  if (pages > 1) title <- sprintf("%s  (page %d of %d)", title, page, pages)
  text(0.25, height - 0.3, hyphens(title), adj = c(0, 0.5), font = 2, cex = 1.25)
  count <- length(info$reads)
  text(0.25, height - 0.58, hyphens(sprintf(
    "%d read%s across the back-splice junction, each to the scale of the longest read; a minus-strand read as its reverse complement",
    count, if (count == 1) "" else "s")), adj = c(0, 0.5), cex = 0.75, col = "grey30")
  draw_key(height - 0.9, seq_format)
  draw_site_line(height - 1.35, info)
  if (count == 0) {
    text((bar_left + bar_right) / 2, height - 1.75, "no read chosen", cex = 0.8, font = 3, col = "grey30")
    return(invisible())
  }
  longest <- max(vapply(info$reads, read_length, 0), 1)
  for (k in seq_along(reads)) draw_read(reads[[k]], first + k - 1, height - header_height - (k - 1) * row_height,
                                        longest, seq_format)
}

run_draw_seq <- function() {
  args <- commandArgs(trailingOnly = TRUE)
  if (length(args) != 3) fail("usage: Rscript draw_seq.R <info_seq.txt> <sequence format file> <PDF>")
  info <- read_draw_info(args[1])
  use_picture_settings(args[2])
  seq_format <- read_seq_format(args[2])
  junction_colour <<- junction_colour_avoiding(piece_colours_of(seq_format))
  count <- length(info$reads)
  pages <- max(1, ceiling(count / rows_per_page))
  height <- header_height + max(1, min(count, rows_per_page)) * row_height + 0.2
  open_picture(args[3], page_width, height)
  for (page in seq_len(pages)) {
    first <- (page - 1) * rows_per_page + 1
    reads <- if (count == 0) list() else info$reads[first:min(count, first + rows_per_page - 1)]
    draw_page(info, reads, first, height, seq_format, page, pages)
  }
  close_picture(args[3])
}

tryCatch(run_draw_seq(), error = function(e) fail("%s", conditionMessage(e)))
