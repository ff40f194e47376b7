# Draws the circles of a site, each segment in its flat colour.
# Rscript 2D.R <site folder> <circle format file> <PDF> [info file name, default info.txt]
# Rscript passes the script's path as --file=, with every blank written as "~+~"; try the path with
# the blanks put back first, then as given (a folder may really be named with "~+~").
script_file <- sub("^--file=", "", grep("^--file=", commandArgs(trailingOnly = FALSE), value = TRUE)[1])
common <- file.path(dirname(c(gsub("~+~", " ", script_file, fixed = TRUE), script_file)), "circle_common.R")
source(common[file.exists(common)][1])
main_with_one_line_errors(three_d = FALSE)
