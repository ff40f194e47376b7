# Shared by 3D_seq.R, 2D_seq.R and draw_seq.R, on top of circle_common.R: the sequence format
# file, the colours of the head and tail pieces, and the readers of the three sequence info files.
#
# A head piece holds the first bases of a read, which lie at the circle's 3' end (the site's end);
# a tail piece holds its last bases, at the circle's 5' start (the site's start). The two pieces
# that meet at the back-splice junction are the last head and the first tail piece of each read.

# Head top, head bottom, tail top, tail bottom: shade numbers (1..9) of a table name.
seq_gradient_picks <- list(
  green_yellow = list(c("blue_yellow_green", 8), c("blue_yellow_green", 7), c("blue_yellow_green", 4), c("blue_yellow_green", 6)),
  red_green = list(c("blue_red_green", 5), c("blue_red_green", 4), c("blue_red_green", 8), c("blue_red_green", 7)),
  blue_yellow = list(c("blue_yellow_green", 2), c("blue_yellow_green", 1), c("blue_yellow_green", 4), c("blue_yellow_green", 6)),
  blue_green = list(c("blue_yellow_green", 2), c("blue_yellow_green", 1), c("blue_yellow_green", 8), c("blue_yellow_green", 7)),
  blue_red = list(c("blue_red_green", 2), c("blue_red_green", 1), c("blue_red_green", 5), c("blue_red_green", 4))
)
seq_colour_names <- c("Blue", "Green", "Yellow", "Red", "Purple", "Brown", "Grey", "pink_blue", "red_gold",
                      names(seq_gradient_picks))

shade_of <- function(table_name, shade) {
  v <- colour_table[[table_name]]
  k <- as.integer(shade)
  rgb(v[3 * k - 2], v[3 * k - 1], v[3 * k], maxColorValue = 255)
}

seq_piece_colours <- function(name) {
  picks <- seq_gradient_picks[[name]]
  if (is.null(picks)) picks <- list(c(name, 1), c(name, 3), c(name, 7), c(name, 9))
  shades <- vapply(picks, function(p) shade_of(p[1], p[2]), "")
  list(head = c(top = shades[[1]], bottom = shades[[2]]), tail = c(top = shades[[3]], bottom = shades[[4]]))
}

mismatch_colour <- "#000000"
gap_colour <- "#FFFFFF"

# How far apart two colours look: the distance in CIE Lab (about 2.3 is the least step an eye tells).
colour_distance <- function(a, b) {
  lab <- function(x) convertColor(t(col2rgb(x)) / 255, from = "sRGB", to = "Lab")
  la <- lab(a)
  lb <- lab(b)
  outer(seq_len(nrow(la)), seq_len(nrow(lb)), function(i, j) sqrt(rowSums((la[i, , drop = FALSE] - lb[j, , drop = FALSE])^2)))
}

distinct_enough <- 30  # Lab distance at which two fills are told apart at a glance

# The segment palette a drawing with reads uses: the circle format's own when its segment colours
# stand apart from every read piece colour; else the colour set whose segment colours stand farthest
# from them (the files keep their values; the legend says which set was taken).
segment_palette_avoiding <- function(name, piece_colours) {
  nearest <- function(candidate) {
    g <- colour_groups(candidate)
    min(colour_distance(c(g$cds[["colour"]], g$utr[["colour"]], g$intron[["colour"]]), piece_colours))
  }
  if (nearest(name) >= distinct_enough) return(name)
  candidates <- setdiff(names(colour_table), c("pink_blue", "red_gold"))
  distances <- vapply(candidates, nearest, 0)
  candidates[which.max(distances)]
}

piece_colours_of <- function(seq_format) {
  unname(c(seq_format$colours$head, seq_format$colours$tail))
}

# The back-splice junction's mark: the colour among a few strong ones that stands farthest from the
# read pieces; it is drawn with a black outline, so it shows on any piece.
junction_colour_avoiding <- function(piece_colours) {
  candidates <- c("#C0392B", "#7B1FA2", "#E65100", "#00838F")
  candidates[which.max(apply(colour_distance(candidates, piece_colours), 1, min))]
}

read_seq_format <- function(path) {
  lines <- read_text_lines(path, "The sequence format file")
  if (length(lines) < 5) fail("the sequence format file %s should have 5 lines, it has %d.", path, length(lines))
  if (!(lines[1] %in% seq_colour_names)) fail("unknown colour \"%s\" in line 1 of %s.", lines[1], path)
  numbers <- regmatches(lines[2], regexec("^([0-9.+]+)_([0-9.+]+)$", lines[2]))[[1]]
  values <- suppressWarnings(as.numeric(numbers[-1]))
  if (length(values) != 2 || anyNA(values) || values[1] <= 0 || values[2] < 0)
    fail("line 2 of %s should read like 2_2 (width and interval), not \"%s\".", path, lines[2])
  radius <- suppressWarnings(as.numeric(lines[5]))
  if (!grepl("^[0-9.+]+$", lines[5]) || is.na(radius) || radius <= 0 || radius > 1)
    fail("line 5 of %s should be the gene radius, above 0 and at most 1, not \"%s\".", path, lines[5])
  choose <- function(line, yes, no) {
    if (lines[line] == yes) return(TRUE)
    if (lines[line] == no) return(FALSE)
    fail("line %d of %s should be %s or %s, not \"%s\".", line, path, yes, no, lines[line])
  }
  list(colour = lines[1], width = values[1], interval = values[2], show_mismatch = choose(3, "show_mis", "no_mis"),
       show_gap = choose(4, "show_gap", "no_gap"), gene_radius = radius, colours = seq_piece_colours(lines[1]))
}

# Hands out a file's lines one by one; every complaint names the file and the line.
line_cursor <- function(path, what) {
  lines <- read_text_lines(path, what)
  at <- 0
  list(
    next_line = function(expected) {
      at <<- at + 1
      if (at > length(lines)) fail("%s %s ends early: %s expected at line %d.", what, path, expected, at)
      lines[at]
    },
    numbers = function(count, expected) {
      at <<- at + 1
      if (at > length(lines)) fail("%s %s ends early: %s expected at line %d.", what, path, expected, at)
      fields <- strsplit(lines[at], "\t", fixed = TRUE)[[1]]
      if (length(fields) != count || !all(grepl("^-?[0-9]+$", fields)))
        fail("line %d of %s should be %s, not \"%s\".", at, path, expected, lines[at])
      as.numeric(fields)
    },
    count = function(expected) {
      at <<- at + 1
      if (at > length(lines)) fail("%s %s ends early: %s expected at line %d.", what, path, expected, at)
      if (!grepl("^[0-9]+$", lines[at])) fail("line %d of %s should be %s, not \"%s\".", at, path, expected, lines[at])
      as.integer(lines[at])
    },
    line_number = function() at,
    # Lines beyond what the counts told mean a count is wrong: nothing drawn from such a file is sure.
    finish = function() {
      rest <- if (at < length(lines)) lines[(at + 1):length(lines)] else character(0)
      if (any(rest != "")) fail("%s %s has more lines than its counts tell, from line %d on.", what, path, at + 1)
    }
  )
}

read_strand <- function(cursor, path) {
  strand <- cursor$next_line("the strand")
  if (!(strand %in% c("+", "-")))
    fail("line %d of %s should be the strand + or -, not \"%s\".", cursor$line_number(), path, strand)
  strand
}

# Head pieces come first, then the tail pieces from the junction on.
piece_roles <- function(heads, tails) c(rep("head", heads), rep("tail", tails))

# info_seqc.txt: per read, its pieces on the site as (bases before, length, bases after), which add
# up to the site's length; each with its mismatches and gap runs told the same way.
read_site_pieces <- function(path, site_length) {
  cursor <- line_cursor(path, "The sequence site file")
  segment <- function(expected) {
    v <- cursor$numbers(3, expected)
    if (sum(v) != site_length)
      fail("line %d of %s: %d, %d and %d should add up to the site's %d bases.", cursor$line_number(), path,
           v[1], v[2], v[3], site_length)
    # A junction piece that gave all its bases to its neighbour is told with a length below 1.
    c(start = v[1], end = v[1] + max(0, v[2]))
  }
  marks <- function(what) {
    n <- cursor$count(sprintf("the %s count", what))
    do.call(rbind, c(list(matrix(numeric(0), 0, 2, dimnames = list(NULL, c("start", "end")))),
                     lapply(seq_len(n), function(i) segment(sprintf("a %s as before, length, after", what)))))
  }
  reads <- lapply(seq_len(cursor$count("the number of reads")), function(r) {
    id <- cursor$next_line("a query id")
    strand <- read_strand(cursor, path)
    counts <- cursor$numbers(2, "the numbers of head and tail pieces")
    roles <- piece_roles(counts[1], counts[2])
    pieces <- lapply(roles, function(role) {
      span <- segment("a piece as before, length, after")
      list(role = role, start = span[["start"]], end = span[["end"]],
           mismatches = marks("mismatch"), gaps = marks("gap"))
    })
    list(id = id, strand = strand, pieces = pieces)
  })
  cursor$finish()
  reads
}

# The query side of info_seql.txt and info_seq.txt: pieces as (0-based start, length), each with
# its mismatch and gap positions.
read_query_pieces <- function(cursor, path, roles) {
  marks <- function(what) {
    n <- cursor$count(sprintf("the %s count", what))
    vapply(seq_len(n), function(i) cursor$numbers(2, sprintf("a %s as start, 1", what))[1], 0)
  }
  lapply(roles, function(role) {
    v <- cursor$numbers(2, "a piece as start, length")
    list(role = role, start = v[1], end = v[1] + max(0, v[2]), mismatches = marks("mismatch"), gaps = marks("gap"))
  })
}

read_query_file <- function(path) {
  cursor <- line_cursor(path, "The sequence query file")
  reads <- lapply(seq_len(cursor$count("the number of reads")), function(r) {
    id <- cursor$next_line("a query id")
    length <- cursor$count("the query length")
    strand <- read_strand(cursor, path)
    counts <- cursor$numbers(2, "the numbers of head and tail pieces")
    list(id = id, length = length, strand = strand,
         pieces = read_query_pieces(cursor, path, piece_roles(counts[1], counts[2])))
  })
  cursor$finish()
  reads
}

# info_seq.txt: the site, then per read its id, strand, sequence and pieces.
read_draw_info <- function(path) {
  cursor <- line_cursor(path, "The sequence info file")
  site_text <- cursor$next_line("the site")
  site <- regmatches(site_text, regexec("^(.+):(-?[0-9]+)\\.\\.(-?[0-9]+)$", site_text))[[1]]
  if (length(site) != 4 || as.numeric(site[4]) <= as.numeric(site[3]))
    fail("line 1 of %s should be the site as CHROM:START..END, not \"%s\".", path, site_text)
  reads <- lapply(seq_len(cursor$count("the number of reads")), function(r) {
    id <- cursor$next_line("a query id")
    strand <- read_strand(cursor, path)
    sequence <- cursor$next_line("the query sequence")
    counts <- cursor$numbers(2, "the numbers of head and tail pieces")
    pieces <- read_query_pieces(cursor, path, piece_roles(counts[1], counts[2]))
    list(id = id, strand = strand, sequence = sequence, pieces = pieces)
  })
  cursor$finish()
  list(chrom = site[2], start = as.numeric(site[3]), end = as.numeric(site[4]), reads = reads)
}

# "1-47, 48-50": a read's pieces on the read, 1-based.
piece_ranges <- function(pieces) {
  paste(vapply(pieces, function(p) sprintf("%d-%d", as.integer(p$start) + 1L, as.integer(p$end)), ""), collapse = ", ")
}

mark_summary <- function(pieces) {
  mismatches <- sum(vapply(pieces, function(p) length(p$mismatches), 0))
  gaps <- sum(vapply(pieces, function(p) length(p$gaps), 0))
  sprintf("%d mismatch%s, %d gap%s", mismatches, if (mismatches == 1) "" else "es", gaps, if (gaps == 1) "" else "s")
}
