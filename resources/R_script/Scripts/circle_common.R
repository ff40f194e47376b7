# Shared by 3D.R and 2D.R: reads a site folder (info file, one structure file per entry or
# no_gene) and the circle format file, and draws one ring per entry, from the outside in, with a
# panel that names the rings and the segment kinds with their lengths.
#
# Command line: <site folder> <circle format file> <PDF> [info file name, default info.txt]

# The picture settings and devices stand in their own file beside this one.
local({
  here <- dirname(sys.frame(1)$ofile)
  source(file.path(here, "picture_output.R"))
  source(file.path(here, "legend_panel.R"))
})

# One line on stderr and a non-zero exit; a half-drawn picture is removed so nobody opens it. A
# caller that draws many sites catches the failure of one (as the condition class "circle_failure")
# and goes on with the next; without such a handler the script ends here.
fail <- function(fmt, ...) {
  text <- sprintf(fmt, ...)
  signalCondition(structure(class = c("circle_failure", "condition"), list(message = text, call = NULL)))
  cat("Error: ", text, "\n", sep = "", file = stderr())
  if (!is.null(pdf_in_progress)) {
    graphics.off()
    remove_parts()
  }
  quit(save = "no", status = 1)
}

# Nine shades per name (three groups: colour, lighter, darker), components 0..255.
colour_table <- list(
  Blue = c(0,0,255, 46,69,246, 0,0,167, 0,238,238, 0,255,255, 0,205,205, 79,148,205, 88,166,231, 63,118,164),
  Red = c(238,26,26, 255,19,19, 205,15,15, 238,162,173, 255,174,185, 205,140,149, 238,106,167, 238,106,167, 205,96,144),
  Yellow = c(238,173,14, 255,185,15, 205,149,12, 242,242,0, 255,255,0, 216,216,0, 238,220,130, 248,230,135, 205,190,112),
  Green = c(0,205,0, 0,221,0, 0,164,0, 188,238,104, 202,255,112, 162,205,90, 124,205,124, 144,238,144, 84,139,84),
  Purple = c(154,50,205, 176,57,235, 104,34,139, 239,132,234, 255,141,250, 209,117,205, 159,121,238, 171,130,255, 137,104,205),
  Brown = c(205,102,29, 223,110,31, 165,82,23, 240,155,73, 255,165,79, 205,133,63, 193,178,106, 201,188,126, 162,148,83),
  Grey = c(36,36,36, 46,46,46, 20,20,20, 127,127,127, 140,140,140, 102,102,102, 82,82,82, 97,97,97, 71,71,71),
  pink_white_blue = c(205,155,155, 229,173,173, 175,132,132, 205,192,176, 229,214,196, 175,164,150, 162,181,205, 181,202,229, 138,154,175),
  red_wood_gold = c(238,59,59, 255,64,64, 205,51,51, 238,197,145, 255,211,155, 205,170,125, 238,180,34, 255,193,37, 205,155,29),
  blue_red_green = c(0,0,139, 31,31,153, 0,0,82, 139,0,0, 153,31,31, 82,0,0, 0,100,0, 31,118,31, 0,59,0),
  blue_yellow_green = c(0,0,128, 31,31,143, 0,0,75, 205,205,0, 211,211,31, 179,179,0, 42,143,42, 61,153,61, 24,102,24)
)
colour_table$pink_blue <- colour_table$pink_white_blue
colour_table$red_gold <- colour_table$red_wood_gold

utr_kinds <- c("five_prime_UTR", "three_prime_UTR", "UTR")
intergenic_kinds <- c("intergenic", "inter")
# Intergenic stretches belong to no transcript: a neutral grey whatever the colour set.
neutral_group <- c(colour = "#C4C4C4", lighter = "#E2E2E2", darker = "#9A9A9A")

read_text_lines <- function(path, what) {
  if (!file.exists(path) || dir.exists(path)) fail("%s %s does not exist.", what, path)
  lines <- tryCatch(readLines(path, warn = FALSE), error = function(e) fail("cannot read %s %s.", what, path))
  # A byte-order mark written by a Windows editor is no part of the first line.
  if (length(lines) > 0) lines[1] <- sub("^\xef\xbb\xbf", "", lines[1], useBytes = TRUE)
  sub("\r$", "", lines)
}

# Splits at every TAB, keeping empty pieces (a trailing TAB ends an empty last name).
split_tabs <- function(text) strsplit(paste0(text, "\t"), "\t", fixed = TRUE)[[1]]

read_format <- function(path) {
  lines <- read_text_lines(path, "The circle format file")
  if (length(lines) < 6) fail("the circle format file %s should have 6 lines, it has %d.", path, length(lines))
  colour <- lines[1]
  if (is.null(colour_table[[colour]])) fail("unknown colour \"%s\" in line 1 of %s.", colour, path)
  widths <- regmatches(lines[2], regexec("^([0-9.+]+)_([0-9.+]+)\t([0-9.+]+)_([0-9.+]+)$", lines[2]))[[1]]
  values <- suppressWarnings(as.numeric(widths[-1]))
  if (length(values) != 4 || anyNA(values) || values[1] <= 0 || values[3] <= 0 || values[4] < 0)
    fail("line 2 of %s should read like 10_4<TAB>5_5 (widths and interval), not \"%s\".", path, lines[2])
  choose <- function(line, yes, no, number) {
    if (lines[line] == yes) return(TRUE)
    if (lines[line] == no) return(FALSE)
    fail("line %d of %s should be %s or %s, not \"%s\".", number, path, yes, no, lines[line])
  }
  list(colour = colour, single_width = values[1], site_width = values[3], site_interval = values[4],
       clockwise = choose(3, "clockwise", "unclockwise", 3), show_utr = choose(4, "show_UTR", "no_UTR", 4),
       show_direction = choose(5, "show_gene_direction", "no_gene_direction", 5),
       two_d = choose(6, "2D", "3D", 6))
}

# info.txt: count, TAB-separated entry names (or no_gene), chrom_start_end, strand. A hand-written
# info file, named on the command line whatever its name, may hold blank lines and may leave out
# the strand.
read_info <- function(folder, info_name, hand_written) {
  path <- file.path(folder, info_name)
  lines <- read_text_lines(path, "The info file")
  if (hand_written) lines <- lines[lines != ""]
  if (length(lines) < 3) fail("the info file %s should hold a count, the entry names and the site.", path)
  if (!grepl("^\\+?[0-9]+$", lines[1])) fail("line 1 of %s should be the number of entries, not \"%s\".", path, lines[1])
  count <- as.integer(lines[1])
  names <- if (lines[2] == "") character(0) else split_tabs(lines[2])
  if (length(names) == 0) fail("the info file %s names no entry to draw.", path)
  if (count != length(names))
    fail("line 1 of %s says %d entries but line 2 names %d.", path, count, length(names))
  strand <- if (length(lines) >= 4) lines[4] else "0"
  list(names = names, site = lines[3], strand = strand, no_gene = identical(names, "no_gene"))
}

# One structure file: a segment per line, kind TAB length, in position order.
read_structure <- function(folder, name) {
  path <- file.path(folder, name)
  lines <- read_text_lines(path, "The structure file")
  lines <- lines[lines != ""]
  fields <- strsplit(lines, "\t", fixed = TRUE)
  bad <- which(vapply(fields, function(f) length(f) != 2 || !grepl("^[0-9]+$", f[2]), logical(1)))
  if (length(bad) > 0) fail("line \"%s\" of %s should be a kind, a TAB and a length.", lines[bad[1]], path)
  # The no-gene file quotes its one kind, "inter": the stretch between genes.
  kinds <- gsub("^\"|\"$", "", vapply(fields, `[`, "", 1))
  kinds[kinds == "inter"] <- "intergenic"
  lengths <- as.numeric(vapply(fields, `[`, "", 2))
  if (length(lengths) == 0 || sum(lengths) <= 0) fail("the structure file %s holds no segment.", path)
  data.frame(kind = kinds, length = lengths, stringsAsFactors = FALSE)
}

# Which colour group draws a kind: CDS (and other exonic parts), UTR or intron; intergenic is neutral.
style_of <- function(kind, show_utr) {
  ifelse(kind %in% intergenic_kinds, "intergenic",
    ifelse(kind == "intron", "intron",
      ifelse(kind %in% utr_kinds, if (show_utr) "utr" else "intron", "cds")))
}

colour_groups <- function(name) {
  v <- colour_table[[name]]
  shade <- function(k) rgb(v[3 * k - 2], v[3 * k - 1], v[3 * k], maxColorValue = 255)
  group <- function(g) c(colour = shade(3 * g - 2), lighter = shade(3 * g - 1), darker = shade(3 * g))
  list(cds = group(1), utr = group(2), intron = group(3), intergenic = neutral_group)
}

text_colour_on <- function(fill) {
  m <- col2rgb(fill)
  ifelse(0.299 * m[1, ] + 0.587 * m[2, ] + 0.114 * m[3, ] > 125, "black", "white")
}

with_commas <- function(x) formatC(x, format = "d", big.mark = ",")

junction_gap <- 10       # degrees left open at the back-splice junction, for the ring numbers
mature_gap_share <- 0.012  # the share of a mature circle's ring an inner intron keeps, as a gap
min_text_cex <- 0.6      # 7.2 pt on R's 12 pt: the smallest text of a drawing, legible in print

exonic_kind <- function(kind) !(kind %in% c("intron", intergenic_kinds))

# The introns that lie between two exonic pieces of a circle: spliced out of the mature circRNA.
inner_introns <- function(segments) {
  exonic <- exonic_kind(segments$kind)
  segments$kind == "intron" & cumsum(exonic) > 0 & rev(cumsum(rev(exonic))) > 0
}

spliced_length <- function(segments) sum(segments$length[exonic_kind(segments$kind)])

# Each segment's share of its ring: its length, or in the mature circle every inner intron a short
# gap and the rest shared by length.
segment_shares <- function(segments, mature) {
  lengths <- segments$length
  inner <- if (mature) inner_introns(segments) else rep(FALSE, nrow(segments))
  if (!any(inner)) return(lengths / sum(lengths))
  rest <- 1 - mature_gap_share * sum(inner)
  ifelse(inner, mature_gap_share, lengths / sum(lengths[!inner]) * rest)
}

# Where each segment lies on its ring, as a share of the ring from the junction. Within one
# sector circlize always lays x out clockwise, so the anticlockwise order mirrors the shares.
segment_span <- function(segments, clockwise, mature = FALSE) {
  ends <- cumsum(segment_shares(segments, mature))
  ends[length(ends)] <- 1
  starts <- c(0, head(ends, -1))
  if (clockwise) list(starts = starts, ends = ends) else list(starts = 1 - ends, ends = 1 - starts)
}

# The current cell's own mapping of x to degrees and y to radius, as circlize() computes it, worked
# out once for many points: circlize() looks the sector up again for every call.
cell_mapping <- function() {
  sector <- circlize:::get.sector.data()
  cell <- circlize:::get.cell.data()
  cell_ylim <- cell$cell.ylim
  y_range <- cell_ylim[2] - cell_ylim[1]
  clockwise <- circos.par("xaxis.clock.wise")
  theta_of <- function(x) {
    theta <- sector["start.degree"] - (x - sector["min.value"])/(sector["max.value"] - sector["min.value"]) *
      abs(sector["start.degree"] - sector["end.degree"])
    if (!clockwise) theta <- sector["start.degree"] - theta + sector["end.degree"]
    unname(theta)
  }
  rou_of <- function(y) cell$track.start - (cell_ylim[2] - y)/y_range * cell$track.height
  list(theta_of = theta_of, rou_of = rou_of, bottom = rou_of(cell_ylim[1]), top = rou_of(cell_ylim[2]))
}

# Draws rectangles of the current cell to exactly the polygons circos.rect draws (the same points in
# the same order, in one polygon call), but works out every edge's cuts at once: circos.rect asks
# circlize for each edge in turn, which made one shaded ring take the better part of a second.
# Each edge is cut into pieces of at most 2 pi / unit.circle.segments (its length taken as
# circlize takes it: degrees in radians and radius in track units) so that arcs stay round.
cell_rects <- function(xleft, ybottom, xright, ytop, ...) {
  n <- max(length(xleft), length(ybottom), length(xright), length(ytop))
  left <- rep_len(xleft, n)
  right <- rep_len(xright, n)
  bottom <- rep_len(ybottom, n)
  top <- rep_len(ytop, n)
  corner_x <- rbind(left, left, right, right, left)
  corner_y <- rbind(bottom, top, top, bottom, bottom)
  x0 <- as.vector(corner_x[1:4, ])
  x1 <- as.vector(corner_x[2:5, ])
  y0 <- as.vector(corner_y[1:4, ])
  y1 <- as.vector(corner_y[2:5, ])

  mapping <- cell_mapping()
  theta_of <- mapping$theta_of
  rou_of <- mapping$rou_of

  length_of_edge <- sqrt((abs(theta_of(x0) - theta_of(x1))/180 * pi)^2 + abs(rou_of(y0) - rou_of(y1))^2)
  cuts <- floor(length_of_edge/(2 * pi/circos.par("unit.circle.segments")))
  steps <- cuts + 1
  edge <- rep(seq_along(steps), steps)
  k <- sequence(steps)
  px <- x0[edge] + (x1[edge] - x0[edge]) * (k/(cuts[edge] + 1))
  py <- y0[edge] + (y1[edge] - y0[edge]) * (k/(cuts[edge] + 1))
  ends <- k == steps[edge]
  px[ends] <- x1[edge[ends]]
  py[ends] <- y1[edge[ends]]

  # Every rectangle after the first starts right after an NA, without its first corner (it closes
  # on that corner anyway); the first one starts with it.
  rect <- (edge - 1) %/% 4
  starts_rect <- c(FALSE, rect[-1] != rect[-length(rect)])
  slot <- seq_along(px) + cumsum(starts_rect) + 1
  x <- rep(NA_real_, length(px) + sum(starts_rect) + 1)
  y <- x
  x[1] <- left[1]
  y[1] <- bottom[1]
  x[slot] <- px
  y[slot] <- py

  radians <- theta_of(x)/180 * pi
  radius <- rou_of(y)
  polygon(cbind(x = radius * cos(radians), y = radius * sin(radians)), ...)
}

# The grid viewport that lies over the current base graphics plot, in its user coordinates: grid can
# fill a shape with a gradient, base graphics cannot.
plot_viewport <- function() {
  omi <- par("omi")
  din <- par("din")
  inner <- c(din[1] - omi[2] - omi[4], din[2] - omi[1] - omi[3])
  fig <- par("fig")
  plt <- par("plt")
  left <- omi[2] + inner[1] * (fig[1] + (fig[2] - fig[1]) * plt[1])
  bottom <- omi[1] + inner[2] * (fig[3] + (fig[4] - fig[3]) * plt[3])
  width <- inner[1] * (fig[2] - fig[1]) * (plt[2] - plt[1])
  height <- inner[2] * (fig[4] - fig[3]) * (plt[4] - plt[3])
  usr <- par("usr")
  grid::viewport(x = grid::unit(left, "in"), y = grid::unit(bottom, "in"), width = grid::unit(width, "in"),
                 height = grid::unit(height, "in"), just = c(0, 0), xscale = usr[1:2], yscale = usr[3:4], clip = "off")
}

# Fills the part of the current cell between x1 and x2 with a radial gradient from the first colour
# (inside) through the second to the third (outside): one shape with the device's own smooth
# shading, where bands of polygons cost a page most of its drawing time and its PDF's size.
shade_sector <- function(x1, x2, colours) {
  mapping <- cell_mapping()
  thetas <- mapping$theta_of(c(x1, x2)) / 180 * pi
  steps <- max(2, ceiling(abs(thetas[2] - thetas[1]) / (2 * pi) * arc_points) + 1)
  arc <- seq(thetas[1], thetas[2], length.out = steps)
  radius <- c(rep(mapping$top, steps), rep(mapping$bottom, steps))
  angle <- c(arc, rev(arc))
  x <- radius * cos(angle)
  y <- radius * sin(angle)
  # A gradient is placed relative to the shape's bounding box: the circle's centre and radii are
  # given in inches from its lower left corner.
  unit <- inches_per_unit()
  centre <- grid::unit(-c(min(x), min(y)) * unit, "in")
  fill <- grid::radialGradient(colours, cx1 = centre[1], cy1 = centre[2], r1 = grid::unit(mapping$bottom * unit, "in"),
                               cx2 = centre[1], cy2 = centre[2], r2 = grid::unit(mapping$top * unit, "in"))
  grid::pushViewport(plot_viewport())
  grid::grid.polygon(x, y, default.units = "native", gp = grid::gpar(fill = fill, col = NA))
  grid::popViewport()
}

# Fills one ring's segments: flat colours, or shaded from the lighter shade (outside) through the
# colour to the darker shade (inside). An inner intron of a mature circle stays open, a tick at its
# middle.
fill_ring <- function(segments, groups, three_d, clockwise, mature) {
  span <- segment_span(segments, clockwise, mature)
  starts <- span$starts
  ends <- span$ends
  gaps <- if (mature) inner_introns(segments) else rep(FALSE, nrow(segments))
  for (i in which(!gaps)) {
    g <- groups[[segments$style[i]]]
    if (three_d) {
      shade_sector(starts[i], ends[i], c(g[["darker"]], g[["colour"]], g[["lighter"]]))
    } else {
      cell_rects(starts[i], 0, ends[i], 1, col = g[["colour"]], border = NA)
    }
  }
  # Thin white seams keep neighbouring segments of one colour apart.
  cell_rects(starts[!gaps], 0, ends[!gaps], 1, col = NA, border = "white", lwd = 0.8)
  if (any(gaps)) {
    middle <- (starts[gaps] + ends[gaps]) / 2
    for (x in middle) circos.lines(c(x, x), c(-0.15, 1.15), col = "#333333", lwd = 1.2)
  }
  span
}

# Inches per unit of the circle's canvas, on the device now drawn on.
inches_per_unit <- function() abs(grconvertX(1, "user", "inches") - grconvertX(0, "user", "inches"))

# The box (canvas units: left, right, bottom, top) of a level text of w x h inches centred at x of
# the current cell's middle.
text_box <- function(mapping, x, w, h, unit) {
  angle <- mapping$theta_of(x) / 180 * pi
  radius <- (mapping$bottom + mapping$top) / 2
  cx <- radius * cos(angle)
  cy <- radius * sin(angle)
  c(left = cx - w / unit / 2, right = cx + w / unit / 2, bottom = cy - h / unit / 2, top = cy + h / unit / 2)
}

# Whether a box lies within the part of the current cell between x1 and x2 (all of its ring).
box_inside <- function(mapping, box, x1, x2) {
  cx <- c(box[["left"]], box[["left"]], box[["right"]], box[["right"]])
  cy <- c(box[["bottom"]], box[["top"]], box[["bottom"]], box[["top"]])
  radius <- sqrt(cx^2 + cy^2)
  angle <- atan2(cy, cx) * 180 / pi
  middle <- mapping$theta_of((x1 + x2) / 2)
  half <- abs(x2 - x1) * (360 - junction_gap) / 2
  off <- abs(((angle - middle + 180) %% 360) - 180)
  all(radius >= mapping$bottom & radius <= mapping$top & off <= half)
}

boxes_meet <- function(a, b) a["left"] < b["right"] && b["left"] < a["right"] && a["bottom"] < b["top"] && b["bottom"] < a["top"]

text_height_inches <- function(cex) cex * 12 / 72

# A ring's number and strand in the junction's gap; its box, so the segment labels keep clear of it.
ring_number <- function(k, strand, cex) {
  label <- paste0(k, strand_sign(strand))
  circos.text(ring_label_x(), 0.5, label, facing = "downward", cex = cex, font = 2, col = "#333333")
  text_box(cell_mapping(), ring_label_x(), strwidth(label, cex = cex, font = 2, units = "inches"),
           text_height_inches(cex), inches_per_unit())
}

# Writes each segment's length on it, level, where the text lies wholly inside the segment and
# clear of the ring's number: at the segment's middle, else at the first of a few places along it
# where the ring is wide enough for the level text.
label_lengths <- function(segments, span, groups, cex, skip, taken) {
  labels <- with_commas(segments$length)
  widths <- strwidth(labels, cex = cex, units = "inches") + 0.04
  mapping <- cell_mapping()
  unit <- inches_per_unit()
  places <- vapply(seq_along(labels), function(i) {
    if (skip[i]) return(NA_real_)
    for (share in c(0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9)) {
      x <- span$starts[i] + (span$ends[i] - span$starts[i]) * share
      box <- text_box(mapping, x, widths[i], text_height_inches(cex) * 1.1, unit)
      if (box_inside(mapping, box, span$starts[i], span$ends[i]) && !boxes_meet(box, taken)) return(x)
    }
    NA_real_
  }, 0)
  room <- !is.na(places)
  if (!any(room)) return(invisible())
  fills <- vapply(segments$style[room], function(s) groups[[s]][["colour"]], "")
  circos.text(places[room], 0.5, labels[room], facing = "downward", cex = cex, col = text_colour_on(fills))
}

# The transcription direction as an arrow along the outside: with increasing positions for "+",
# against them for "-"; increasing positions run the way the segments are laid.
draw_direction <- function(strand, clockwise) {
  circos.arrow(0.01, 0.99, y = 0.5, width = 0.5, arrow.head.length = 0.03,
               arrow.position = if ((strand == "+") == clockwise) "end" else "start",
               col = "#555555", border = NA)
}

# scale: the share of the circle's radius the rings may fill (the sequence drawings keep the room
# outside it for the query rings).
ring_layout <- function(count, format, scale = 1) {
  width <- if (count == 1) format$single_width else format$site_width
  interval <- if (count == 1) 0 else format$site_interval
  used <- (count * width + (count - 1) * interval) / 50
  if (used > 0.97)
    fail("%d rings of width %g with interval %g do not fit in the circle; make them narrower.", count, width, interval)
  list(height = width / 50 * scale, interval = interval / 50 * scale)
}

# Points per full circle of an arc: at 160 an arc of the largest ring strays from the true circle by
# under a twentieth of a point on the page, and a shaded page holds a third of the points of
# circlize's default, which its PDF device would spend most of a page's time writing and compressing.
arc_points <- 160

start_circle <- function() {
  circos.par(start.degree = 90 - junction_gap / 2, gap.degree = junction_gap, clock.wise = TRUE,
             unit.circle.segments = arc_points,
             cell.padding = c(0, 0, 0, 0), track.margin = c(0, 0), points.overflow.warning = FALSE,
             canvas.xlim = c(-1.08, 1.08), canvas.ylim = c(-1.08, 1.08))
  circos.initialize(sectors = "circle", xlim = c(0, 1))
}

# Leaves `room` of the radius empty below the last track: as an empty track, since circlize
# counts a track's top margin twice when it checks the track fits, and refuses a margin over half
# of what is left.
leave_room <- function(room) {
  if (room <= 0) return(invisible())
  circos.par(track.margin = c(0, 0))
  circos.track(ylim = c(0, 1), track.height = room, bg.border = NA, bg.col = NA)
}

# Where a ring's number stands: in the gap left open at the junction.
ring_label_x <- function() -(junction_gap / 2) / (360 - junction_gap)

# The isoforms named in an entry ("A&B&C").
isoforms_of <- function(name) strsplit(name, "&", fixed = TRUE)[[1]]

# The strand of an entry's isoforms as the program told it, else the site's; "" when unknown or mixed.
entry_strand <- function(name, site_strand) {
  known <- picture$isoforms$strand[picture$isoforms$name %in% isoforms_of(name)]
  strands <- unique(known)
  if (length(strands) == 1) return(strands)
  if (length(strands) == 0 && site_strand %in% c("+", "-")) return(site_strand)
  ""
}

# The genes of the entries' isoforms, each once, in ring order.
genes_of <- function(names) {
  isoforms <- unlist(lapply(names, isoforms_of))
  genes <- picture$isoforms$gene[match(isoforms, picture$isoforms$name)]
  unique(genes[!is.na(genes) & genes != ""])
}

# The entries' rings, from the outside in, on a circle already started; the first ring (or the
# direction arrow) stands `first_margin` below the last track drawn (or below the circle's edge).
draw_gene_rings <- function(entries, names, format, groups, strand, three_d, scale = 1, first_margin = 0) {
  layout <- ring_layout(length(entries), format, scale)
  show_arrow <- format$show_direction && strand %in% c("+", "-")
  leave_room(first_margin)
  if (show_arrow) {
    circos.par(track.margin = c(0, 0))
    circos.track(ylim = c(0, 1), track.height = 0.045 * scale, bg.border = NA,
                 panel.fun = function(x, y) draw_direction(strand, format$clockwise))
  }
  for (k in seq_along(entries)) {
    top_margin <- if (k == 1) (if (show_arrow) 0.015 * scale else 0) else layout$interval
    circos.par(track.margin = c(0, top_margin))
    segments <- entries[[k]]
    circos.track(ylim = c(0, 1), track.height = layout$height, bg.border = NA, panel.fun = function(x, y) {
      span <- fill_ring(segments, groups, three_d, format$clockwise, picture$mature)
      ring_inches <- layout$height * inches_per_unit()
      cex <- max(min_text_cex, min(0.8, ring_inches * 72 / 12 / 1.3))
      skip <- if (picture$mature) inner_introns(segments) else rep(FALSE, nrow(segments))
      taken <- ring_number(k, entry_strand(names[k], strand), cex)
      label_lengths(segments, span, groups, cex, skip, taken)
    })
  }
}

draw_rings <- function(entries, names, format, groups, strand, three_d) {
  start_circle()
  draw_gene_rings(entries, names, format, groups, strand, three_d)
  circos.clear()
}

kind_order <- function(kinds) {
  rank <- ifelse(kinds == "CDS", 1, ifelse(kinds %in% utr_kinds, 2, ifelse(kinds == "intron", 4,
                 ifelse(kinds %in% intergenic_kinds, 5, 3))))
  kinds[order(rank, match(kinds, c("CDS", utr_kinds)), kinds)]
}

# An entry's name as the ring list heads it: the first isoform and how many more share the circle.
short_name <- function(name) {
  parts <- isoforms_of(name)
  if (length(parts) == 1) name else sprintf("%s + %d more", parts[1], length(parts) - 1)
}

composition_of <- function(segments, mature) {
  kinds <- kind_order(unique(segments$kind))
  totals <- vapply(kinds, function(k) sum(segments$length[segments$kind == k]), numeric(1))
  text <- paste(sprintf("%s %s", kinds, with_commas(totals)), collapse = ", ")
  spliced <- spliced_length(segments)
  gaps <- sum(inner_introns(segments))
  sprintf("%s (total %s nt, spliced %s nt%s)", text, with_commas(sum(segments$length)), with_commas(spliced),
          if (mature && gaps > 0) sprintf("; %d inner intron%s drawn as gap%s", gaps, if (gaps == 1) "" else "s",
                                          if (gaps == 1) "" else "s") else "")
}

# The legend rows of a site's circles: the colour key of the kinds drawn, every ring by number with
# its strand, its entry (the first isoform and how many more, then every isoform whole) and the
# lengths of its segment kinds.
site_legend_rows <- function(entries, names, info, format, groups) {
  all <- do.call(rbind, entries)
  kinds <- kind_order(unique(all$kind))
  rows <- list(legend_row("Segment kinds", font = 2, size = 1.05))
  for (k in kinds) {
    style <- style_of(k, format$show_utr)
    label <- if (k %in% utr_kinds && !format$show_utr) sprintf("%s (drawn as intron)", k) else k
    rows <- c(rows, list(legend_row(label, swatch = groups[[style]][["colour"]])))
  }
  if (picture$mature && any(vapply(entries, function(e) any(inner_introns(e)), TRUE)))
    rows <- c(rows, list(legend_row("Mature circles: inner introns drawn as short gaps, each marked by a tick",
                                    size = 0.9, font = 3)))
  rows <- c(rows, list(legend_row("Rings, outside to inside (lengths in nt)", font = 2, size = 1.05, space = 0.6)))
  for (k in seq_along(entries)) {
    strand <- entry_strand(names[k], info$strand)
    heading <- sprintf("%d  %s%s", k, short_name(names[k]), if (strand == "") "" else sprintf("  (%s)", strand_sign(strand)))
    rows <- c(rows, list(legend_row(heading, space = if (k == 1) 0 else 0.35)))
    if (length(isoforms_of(names[k])) > 1)
      rows <- c(rows, list(legend_row(paste(isoforms_of(names[k]), collapse = ", "), indent = 0.15, size = 0.9,
                                      col = "grey30")))
    rows <- c(rows, list(legend_row(composition_of(entries[[k]], picture$mature), indent = 0.15, size = 0.9,
                                    col = "grey30")))
  }
  if (format$show_direction) {
    note <- if (info$strand %in% c("+", "-")) sprintf("Arrow: direction of transcription (%s strand)", strand_sign(info$strand))
            else "Transcripts on both strands: no direction arrow"
    rows <- c(rows, list(legend_row(note, size = 0.9, font = 3, space = 0.35)))
  }
  rows
}

# "CHROM:START-END" of the site as genome browsers write it (1-based start, thousands separated),
# from the site text CHROM_START_END (0-based start); the text as it stands when it is not one.
site_locus <- function(site) {
  parts <- regmatches(site, regexec("^(.+)_(-?[0-9]+)_(-?[0-9]+)$", site))[[1]]
  if (length(parts) != 4) return(site)
  sprintf("%s:%s-%s", parts[2], with_commas(as.numeric(parts[3]) + 1), with_commas(as.numeric(parts[4])))
}

# The title researchers write: the genes, the locus with its strand, and the circles' spliced length.
site_title <- function(info, entries, names) {
  if (info$no_gene) return(hyphens(sprintf("%s  (no annotated gene)", site_locus(info$site))))
  genes <- genes_of(names)
  if (length(genes) > 3) genes <- c(genes[1:3], sprintf("+ %d more", length(genes) - 3))
  strand <- switch(info$strand, "+" = "(+)", "-" = sprintf("(%s)", strand_sign("-")), "(both strands)")
  spliced <- range(vapply(entries, spliced_length, 0))
  length_text <- if (spliced[1] == spliced[2]) sprintf("%s nt spliced", with_commas(spliced[1]))
                 else sprintf("%s to %s nt spliced", with_commas(spliced[1]), with_commas(spliced[2]))
  hyphens(paste(c(if (length(genes)) paste(genes, collapse = ", "), sprintf("%s %s", site_locus(info$site), strand),
                  length_text), collapse = "   "))
}

# One site as its folder describes it: the info file and each entry's segments, checked to fit in
# the circle.
read_site_page <- function(folder, info_name, hand_written, format) {
  info <- read_info(folder, info_name, hand_written)
  entries <- lapply(info$names, function(name) {
    segments <- read_structure(folder, name)
    segments$style <- style_of(segments$kind, format$show_utr)
    segments
  })
  ring_layout(length(entries), format)
  list(info = info, entries = entries)
}

require_circlize <- function() {
  if (!suppressPackageStartupMessages(requireNamespace("circlize", quietly = TRUE)))
    fail("the R package circlize is not installed.")
  suppressPackageStartupMessages(library(circlize))
}

# The size of a site's page, in inches: the circle and the panel beside it.
site_page_width <- 11
site_page_height <- 7.2
circle_panel_width <- 6.9

# The title above a drawing and the line under it.
draw_titles <- function(title, subtitle) {
  mtext(title, side = 3, outer = TRUE, line = 1.6, font = 2, cex = 1.2, adj = 0.02)
  mtext(hyphens(subtitle), side = 3, outer = TRUE, line = 0.3, cex = 0.8, col = "grey30", adj = 0.02)
}

# Draws a site on a new page of the open device, whatever the pages before it left set.
draw_site_page <- function(site, format, three_d) {
  info <- site$info
  entries <- site$entries
  groups <- colour_groups(format$colour)
  layout(matrix(c(1, 2), nrow = 1), widths = c(circle_panel_width, site_page_width - circle_panel_width))
  par(oma = c(0, 0, 3.2, 0), mar = c(0, 0, 0, 0))
  labels <- if (info$no_gene) "no gene: intergenic site" else info$names
  draw_rings(entries, labels, format, groups, info$strand, three_d)
  draw_legend(site_legend_rows(entries, labels, info, format, groups))
  direction <- if (format$clockwise) "clockwise" else "anticlockwise"
  draw_titles(site_title(info, entries, labels),
              sprintf("%d circle%s, segments in genomic order %s from the back-splice junction (top)%s",
                      length(entries), if (length(entries) == 1) "" else "s", direction,
                      if (picture$mature) "; mature circles" else ""))
}

run_circle_script <- function(three_d) {
  args <- commandArgs(trailingOnly = TRUE)
  if (!(length(args) %in% c(3, 4)))
    fail("usage: Rscript %s <site folder> <circle format file> <PDF> [info file name]", if (three_d) "3D.R" else "2D.R")
  folder <- args[1]
  if (!dir.exists(folder)) fail("the site folder %s does not exist.", folder)
  format <- read_format(args[2])
  use_picture_settings(args[2])
  site <- read_site_page(folder, if (length(args) == 4) args[4] else "info.txt", length(args) == 4, format)
  require_circlize()
  open_picture(args[3], site_page_width, site_page_height)
  draw_site_page(site, format, three_d)
  close_picture(args[3])
}

main_with_one_line_errors <- function(three_d) {
  tryCatch(run_circle_script(three_d), error = function(e) fail("%s", conditionMessage(e)))
}
