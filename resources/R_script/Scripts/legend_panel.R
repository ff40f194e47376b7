# Sourced by circle_common.R: the legend panel beside a circle. Its rows are wrapped to the panel's
# width and set as large as the panel's height allows, never below min_text_cex; what does not fit
# in one column flows into a second (and third) one. Every line gets its own height, so no two
# lines of text meet.

# One row of the legend: a text (wrapped as needed) at an indent (inches), its size against the
# panel's text size, its font (1 plain, 2 bold, 3 italic) and colour, a colour swatch before it (or
# NA), and the space before it in lines.
legend_row <- function(text, indent = 0, size = 1, font = 1, col = "black", swatch = NA, space = 0) {
  list(text = text, indent = indent, size = size, font = font, col = col, swatch = swatch, space = space)
}

line_pitch <- 1.3  # line height over text size

# Greedy wrap of a text into lines no wider than `width` inches; a word wider than that is cut.
wrap_to_width <- function(text, width, cex, font) {
  fits <- function(s) strwidth(s, units = "inches", cex = cex, font = font) <= width
  words <- strsplit(text, " ", fixed = TRUE)[[1]]
  words <- words[words != ""]
  lines <- character(0)
  current <- ""
  for (word in words) {
    candidate <- if (current == "") word else paste(current, word)
    if (fits(candidate)) { current <- candidate; next }
    if (current != "") lines <- c(lines, current)
    current <- word
    while (!fits(current) && nchar(current) > 1) {
      cut <- nchar(current) - 1
      while (cut > 1 && !fits(substr(current, 1, cut))) cut <- cut - 1
      lines <- c(lines, substr(current, 1, cut))
      current <- substr(current, cut + 1, nchar(current))
    }
  }
  if (current != "" || length(lines) == 0) lines <- c(lines, current)
  lines
}

row_cex <- function(row, cex) max(min_text_cex, cex * row$size)
swatch_width <- function(cex) cex * 12 / 72 * 1.6

# The rows as lines of one column `width` inches wide: each line with its row, text, x and height.
legend_lines <- function(rows, width, cex) {
  out <- list()
  for (row in rows) {
    this_cex <- row_cex(row, cex)
    height <- this_cex * 12 / 72 * line_pitch
    x <- row$indent + if (is.na(row$swatch)) 0 else swatch_width(this_cex)
    texts <- wrap_to_width(hyphens(row$text), width - x, this_cex, row$font)
    for (k in seq_along(texts))
      out[[length(out) + 1]] <- list(row = row, text = texts[k], x = x, height = height, cex = this_cex,
                                     space = if (k == 1) row$space * height else 0, first = k == 1)
  }
  out
}

# Splits lines into columns of at most `height` inches, breaking only between rows where it can.
legend_columns <- function(lines, height, count) {
  columns <- list()
  current <- list()
  used <- 0
  for (line in lines) {
    need <- line$height + if (length(current)) line$space else 0
    if (used + need > height && length(current)) {
      columns[[length(columns) + 1]] <- current
      current <- list()
      used <- 0
      need <- line$height
    }
    current[[length(current) + 1]] <- line
    used <- used + need
  }
  if (length(current)) columns[[length(columns) + 1]] <- current
  if (length(columns) > count || used > height) return(NULL)
  columns
}

# Lays the rows out on the current figure region: the largest text that fits, in as few columns as
# it takes.
draw_legend <- function(rows) {
  par(mar = c(0, 0, 0, 0))
  plot.new()
  size <- par("pin")
  margin <- 0.12
  width <- size[1] - margin
  height <- size[2] - 2 * margin
  plot.window(xlim = c(0, size[1]), ylim = c(0, size[2]), xaxs = "i", yaxs = "i")
  gutter <- 0.15
  for (count in 1:3) {
    column_width <- (width - gutter * (count - 1)) / count
    for (cex in seq(0.95, min_text_cex, by = -0.05)) {
      columns <- legend_columns(legend_lines(rows, column_width, cex), height, count)
      if (!is.null(columns)) return(draw_legend_columns(columns, column_width + gutter, size[2] - margin))
    }
  }
  # Too much for three columns at the smallest legible size: the columns run on below the panel.
  lines <- legend_lines(rows, (width - 2 * gutter) / 3, min_text_cex)
  draw_legend_columns(legend_columns(lines, height, .Machine$integer.max), (width - 2 * gutter) / 3 + gutter,
                      size[2] - margin)
}

draw_legend_columns <- function(columns, step, top) {
  for (c in seq_along(columns)) {
    y <- top
    left <- (c - 1) * step
    for (k in seq_along(columns[[c]])) {
      line <- columns[[c]][[k]]
      if (k > 1) y <- y - line$space
      row <- line$row
      if (line$first && !is.na(row$swatch)) {
        s <- swatch_width(line$cex)
        rect(left + row$indent, y - line$height * 0.82, left + row$indent + s * 0.75, y - line$height * 0.18,
             col = row$swatch, border = "grey40", lwd = 0.5)
      }
      text(left + line$x, y - line$height / 2, line$text, adj = c(0, 0.5), cex = line$cex, font = row$font,
           col = row$col)
      y <- y - line$height
    }
  }
}
