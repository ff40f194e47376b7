# Shared by 3D_seq.R and 2D_seq.R: the circles of a site (as 3D.R and 2D.R draw them) inside the
# gene radius of the sequence format, and outside them one ring per chosen read, its pieces placed
# on the site as info_seqc.txt tells them.
#
# Command line: <site folder> <circle format file> <sequence format file> <PDF>

# A workspace keeps the scripts it was given; a circle_common.R older than these scripts lacks
# what they draw with.
if (!exists("draw_gene_rings") || !("sections" %in% names(formals(draw_panel))))
  fail("circle_common.R beside this script is older than it; copy the program's R_script/Scripts/circle_common.R over it.")

# The model's radius 1.05 (the most the query rings may reach) is the circle's edge.
seq_outer_radius <- 1.05
mark_min_degrees <- 0.45  # a one-base mark on a long site would be thinner than a hairline
# The circle's radius on the page: the left panel (7.2 x 7.2 - 0.32 inches) shows the canvas -1.08..1.08.
circle_radius_inches <- (7.2 - 0.32) / 2.16

site_length_of <- function(info) {
  ends <- regmatches(info$site, regexec("_(-?[0-9]+)_(-?[0-9]+)$", info$site))[[1]]
  if (length(ends) != 3) fail("line 3 of the info file should be the site as CHROM_START_END, not \"%s\".", info$site)
  length <- as.numeric(ends[3]) - as.numeric(ends[2])
  if (length <= 0) fail("the site %s holds no base.", info$site)
  length
}

# Fills a piece from the read's ring: shaded from its top colour (outside) to its bottom colour
# (inside), or flat in its top colour.
fill_piece <- function(x1, x2, colours, three_d) {
  if (three_d) {
    bands <- gradient_bands
    ramp <- colorRampPalette(c(colours[["top"]], colours[["bottom"]]))(bands)
    tops <- seq(1, by = -1 / bands, length.out = bands)
    circos.rect(rep(x1, bands), pmax(0, tops - 1.5 / bands), rep(x2, bands), tops, col = ramp, border = NA)
  } else {
    circos.rect(x1, 0, x2, 1, col = colours[["top"]], border = NA)
  }
}

draw_read_ring <- function(read, site_length, seq_format, clockwise, three_d, label, label_cex) {
  if (is.na(label)) label <- ""
  place <- function(base) {
    share <- pmin(1, pmax(0, base / site_length))
    if (clockwise) share else 1 - share
  }
  min_width <- mark_min_degrees / (360 - junction_gap)
  draw_marks <- function(spans, colour) {
    if (nrow(spans) == 0) return(invisible())
    middle <- (place(spans[, "start"]) + place(spans[, "end"])) / 2
    half <- pmax(abs(place(spans[, "end"]) - place(spans[, "start"])), min_width) / 2
    circos.rect(middle - half, 0, middle + half, 1, col = colour, border = if (colour == gap_colour) "#555555" else NA,
                lwd = 0.3)
  }
  # The ring's track, so a read's uncovered stretch still reads as part of its ring.
  circos.rect(0, 0.4, 1, 0.6, col = "#E6E6E6", border = NA)
  for (piece in read$pieces) {
    x <- sort(c(place(piece$start), place(piece$end)))
    fill_piece(x[1], x[2], seq_format$colours[[piece$role]], three_d)
    # A thin seam shows where one piece of a read ends and the next begins.
    circos.rect(x[1], 0, x[2], 1, col = NA, border = "white", lwd = 0.4)
  }
  for (piece in read$pieces) {
    if (seq_format$show_gap) draw_marks(piece$gaps, gap_colour)
    if (seq_format$show_mismatch) draw_marks(piece$mismatches, mismatch_colour)
  }
  circos.text(ring_label_x(), 0.5, label, facing = "downward", cex = label_cex, font = 2, col = "#333333")
}

check_reads_agree <- function(reads, queries, folder) {
  same <- length(reads) == length(queries) &&
    all(vapply(seq_along(reads), function(k) reads[[k]]$id == queries[[k]]$id &&
                 length(reads[[k]]$pieces) == length(queries[[k]]$pieces), TRUE))
  if (!same) fail("info_seqc.txt and info_seql.txt of %s should list the same reads with the same pieces.", folder)
}

read_key_section <- function(seq_format) {
  colours <- seq_format$colours
  item <- function(swatch, text) list(label = "", swatch = swatch, lines = hyphens(text))
  items <- list(item(colours$head[["top"]], "Head pieces: the read's start (circle's 3' end)"),
                item(colours$tail[["top"]], "Tail pieces: the read's end (circle's 5' start)"))
  if (seq_format$show_mismatch) items <- c(items, list(item(mismatch_colour, "Mismatch")))
  if (seq_format$show_gap) items <- c(items, list(item(gap_colour, "Gap run")))
  list(title = "Read rings, from inside out", items = items)
}

read_list_section <- function(queries) {
  items <- lapply(seq_along(queries), function(k) {
    q <- queries[[k]]
    list(label = sprintf("q%d", k), swatch = NA,
         lines = hyphens(c(strwrap(sprintf("%s (%s), %s nt", q$id, q$strand, with_commas(q$length)), width = 44),
                           strwrap(sprintf("on the read: %s", piece_ranges(q$pieces)), width = 50, exdent = 2),
                           mark_summary(q$pieces))))
  })
  if (length(items) == 0) items <- list(list(label = "", swatch = NA, lines = "no read chosen"))
  list(title = "Reads", items = items)
}

run_sequence_circle_script <- function(three_d) {
  args <- commandArgs(trailingOnly = TRUE)
  if (length(args) != 4)
    fail("usage: Rscript %s <site folder> <circle format file> <sequence format file> <PDF>",
         if (three_d) "3D_seq.R" else "2D_seq.R")
  folder <- args[1]
  if (!dir.exists(folder)) fail("the site folder %s does not exist.", folder)
  format <- read_format(args[2])
  seq_format <- read_seq_format(args[3])
  info <- read_info(folder, "info.txt", FALSE)
  site_length <- site_length_of(info)
  groups <- colour_groups(format$colour)
  entries <- lapply(info$names, function(name) {
    segments <- read_structure(folder, name)
    segments$style <- style_of(segments$kind, format$show_utr)
    segments
  })
  ring_layout(length(entries), format)
  reads <- read_site_pieces(file.path(folder, "info_seqc.txt"), site_length)
  queries <- read_query_file(file.path(folder, "info_seql.txt"))
  check_reads_agree(reads, queries, folder)
  count <- length(reads)
  room <- seq_outer_radius - seq_format$gene_radius
  if (count * (seq_format$width + seq_format$interval) / 50 > room + 1e-9)
    fail("%d read rings of width %g with interval %g do not fit outside the gene radius %g; make them narrower.",
         count, seq_format$width, seq_format$interval, seq_format$gene_radius)
  if (!suppressPackageStartupMessages(requireNamespace("circlize", quietly = TRUE)))
    fail("the R package circlize is not installed.")
  suppressPackageStartupMessages(library(circlize))

  open_pdf(args[4], 11, 7.2)
  layout(matrix(c(1, 2), nrow = 1), widths = c(7.2, 3.8))
  par(oma = c(0, 0, 3.2, 0), mar = c(0, 0, 0, 0))
  scale <- 1 / seq_outer_radius
  height <- seq_format$width / 50 * scale
  interval <- seq_format$interval / 50 * scale
  gene_radius <- seq_format$gene_radius * scale
  start_circle()
  # Rings are named in the junction's gap; where they are too narrow for every name, every
  # second (third...) ring is named, from the innermost on.
  pitch_points <- (height + interval) * circle_radius_inches * 72
  label_step <- max(1, ceiling(5.5 / pitch_points))
  label_cex <- max(0.4, min(0.7, pitch_points * label_step * 0.75 / 12))
  # Tracks are laid from the outside in: the outermost read first.
  for (k in rev(seq_len(count))) {
    top <- if (k == count) 1 - (gene_radius + count * (height + interval)) else interval
    circos.par(track.margin = c(0, top))
    circos.track(ylim = c(0, 1), track.height = height, bg.border = NA, panel.fun = function(x, y) {
      label <- if ((k - 1) %% label_step == 0) sprintf("q%d", k) else NA
      draw_read_ring(reads[[k]], site_length, seq_format, format$clockwise, three_d, label, label_cex)
    })
  }
  draw_gene_rings(entries, format, groups, info$strand, three_d, scale = gene_radius,
                  first_margin = if (count == 0) 1 - gene_radius else interval)
  circos.clear()
  labels <- if (info$no_gene) "no gene: intergenic site" else info$names
  draw_panel(entries, labels, info, format, groups, list(read_key_section(seq_format), read_list_section(queries)))
  direction <- if (format$clockwise) "clockwise" else "anticlockwise"
  mtext(site_title(info), side = 3, outer = TRUE, line = 1.6, font = 2, cex = 1.35, adj = 0.03)
  mtext(hyphens(sprintf("%d circle%s inside, %d read%s outside; genomic order %s from the back-splice junction (top)",
                length(entries), if (length(entries) == 1) "" else "s", count, if (count == 1) "" else "s", direction)),
        side = 3, outer = TRUE, line = 0.3, cex = 0.85, col = "grey30", adj = 0.03)
  close_pdf(args[4])
}

main_sequence_circle <- function(three_d) {
  tryCatch(run_sequence_circle_script(three_d), error = function(e) fail("%s", conditionMessage(e)))
}
