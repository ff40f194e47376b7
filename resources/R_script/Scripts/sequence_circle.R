# Shared by 3D_seq.R and 2D_seq.R: the circles of a site (as 3D.R and 2D.R draw them) inside the
# gene radius of the sequence format, and outside them one ring per chosen read, its pieces placed
# on the site as info_seqc.txt tells them.
#
# Command line: <site folder> <circle format file> <sequence format file> <PDF>

# A workspace keeps the scripts it was given; a circle_common.R older than these scripts lacks
# what they draw with.
if (!exists("draw_gene_rings") || !exists("site_legend_rows") || !exists("legend_row"))
  fail("circle_common.R beside this script is older than it; copy the program's R_script/Scripts/circle_common.R over it.")

# The model's radius 1.05 (the most the query rings may reach) is the circle's edge.
seq_outer_radius <- 1.05
mark_min_degrees <- 0.45  # a one-base mark on a long site would be thinner than a hairline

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
    shade_sector(x1, x2, c(colours[["bottom"]], colours[["top"]]))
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
  if (label != "") circos.text(ring_label_x(), 0.5, label, facing = "downward", cex = label_cex, font = 2, col = "#333333")
}

check_reads_agree <- function(reads, queries, folder) {
  same <- length(reads) == length(queries) &&
    all(vapply(seq_along(reads), function(k) reads[[k]]$id == queries[[k]]$id &&
                 length(reads[[k]]$pieces) == length(queries[[k]]$pieces), TRUE))
  if (!same) fail("info_seqc.txt and info_seql.txt of %s should list the same reads with the same pieces.", folder)
}

# The legend rows of the read rings: the colours of the pieces and marks, then every read with its
# strand, length, pieces on the read and marks.
read_legend_rows <- function(seq_format, queries, palette_note) {
  colours <- seq_format$colours
  rows <- list(legend_row("Read rings, from inside out", font = 2, size = 1.05, space = 0.6),
               legend_row("Head pieces: the read's start (circle's 3' end)", swatch = colours$head[["top"]]),
               legend_row("Tail pieces: the read's end (circle's 5' start)", swatch = colours$tail[["top"]]))
  if (seq_format$show_mismatch) rows <- c(rows, list(legend_row("Mismatch", swatch = mismatch_colour)))
  if (seq_format$show_gap) rows <- c(rows, list(legend_row("Gap run", swatch = gap_colour)))
  for (note in palette_note) rows <- c(rows, list(legend_row(note, size = 0.9, font = 3)))
  rows <- c(rows, list(legend_row("Reads", font = 2, size = 1.05, space = 0.6)))
  if (length(queries) == 0) return(c(rows, list(legend_row("no read chosen"))))
  for (k in seq_along(queries)) {
    q <- queries[[k]]
    rows <- c(rows, list(legend_row(sprintf("q%d  %s (%s), %s nt; on the read %s; %s", k, q$id, strand_sign(q$strand),
                                            with_commas(q$length), piece_ranges(q$pieces), mark_summary(q$pieces)),
                                    size = 0.9)))
  }
  rows
}

run_sequence_circle_script <- function(three_d) {
  args <- commandArgs(trailingOnly = TRUE)
  if (length(args) != 4)
    fail("usage: Rscript %s <site folder> <circle format file> <sequence format file> <PDF>",
         if (three_d) "3D_seq.R" else "2D_seq.R")
  folder <- args[1]
  if (!dir.exists(folder)) fail("the site folder %s does not exist.", folder)
  format <- read_format(args[2])
  use_picture_settings(args[2])
  # Reads are placed by their bases on the site: on a mature circle, whose rings each squeeze their
  # own introns, they would stand beside the wrong segments. These drawings keep the site's scale.
  mature_note <- if (picture$mature) "Rings at genomic scale (not mature) so that the reads line up with them" else NULL
  picture$mature <<- FALSE
  seq_format <- read_seq_format(args[3])
  info <- read_info(folder, "info.txt", FALSE)
  site_length <- site_length_of(info)
  # Segments take colours the read pieces do not have.
  palette <- segment_palette_avoiding(format$colour, piece_colours_of(seq_format))
  groups <- colour_groups(palette)
  palette_note <- if (palette == format$colour) NULL else
    sprintf("Segments drawn in the colour set %s: the circle format's %s is too close to the read colours",
            palette, format$colour)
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
  require_circlize()

  open_picture(args[4], site_page_width, site_page_height)
  layout(matrix(c(1, 2), nrow = 1), widths = c(circle_panel_width, site_page_width - circle_panel_width))
  par(oma = c(0, 0, 3.2, 0), mar = c(0, 0, 0, 0))
  scale <- 1 / seq_outer_radius
  height <- seq_format$width / 50 * scale
  interval <- seq_format$interval / 50 * scale
  gene_radius <- seq_format$gene_radius * scale
  start_circle()
  # Rings are named in the junction's gap; where they are too narrow for every name, every
  # second (third...) ring is named, from the innermost on.
  pitch_points <- (height + interval) * inches_per_unit() * 72
  label_cex <- max(min_text_cex, min(0.7, pitch_points / 12 / line_pitch))
  label_step <- max(1, ceiling(label_cex * 12 * line_pitch / pitch_points))
  # Tracks are laid from the outside in: the outermost read first.
  for (k in rev(seq_len(count))) {
    if (k == count) leave_room(1 - (gene_radius + count * (height + interval)))
    circos.par(track.margin = c(0, if (k == count) 0 else interval))
    circos.track(ylim = c(0, 1), track.height = height, bg.border = NA, panel.fun = function(x, y) {
      label <- if ((k - 1) %% label_step == 0) sprintf("q%d", k) else NA
      draw_read_ring(reads[[k]], site_length, seq_format, format$clockwise, three_d, label, label_cex)
    })
  }
  labels <- if (info$no_gene) "no gene: intergenic site" else info$names
  draw_gene_rings(entries, labels, format, groups, info$strand, three_d, scale = gene_radius,
                  first_margin = if (count == 0) 1 - gene_radius else interval)
  circos.clear()
  draw_legend(c(site_legend_rows(entries, labels, info, format, groups), read_legend_rows(seq_format, queries, c(palette_note, mature_note))))
  direction <- if (format$clockwise) "clockwise" else "anticlockwise"
  draw_titles(site_title(info, entries, labels),
              sprintf("%d circle%s inside, %d read%s outside; genomic order %s from the back-splice junction (top)%s",
                      length(entries), if (length(entries) == 1) "" else "s", count, if (count == 1) "" else "s",
                      direction, if (picture$mature) "; mature circles" else ""))
  close_picture(args[4])
}

main_sequence_circle <- function(three_d) {
  tryCatch(run_sequence_circle_script(three_d), error = function(e) fail("%s", conditionMessage(e)))
}
