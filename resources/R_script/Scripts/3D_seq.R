# Draws the circles of a site shaded, as 3D.R does, inside the gene radius, with one ring per chosen read
# outside them: the read's pieces where they align on the site, its mismatches and gap runs.
# Rscript 3D_seq.R <site folder> <circle format file> <sequence format file> <PDF>
# Rscript passes the script's path as --file=, with every blank written as "~+~"; try the path with
# the blanks put back first, then as given (a folder may really be named with "~+~").
script_file <- sub("^--file=", "", grep("^--file=", commandArgs(trailingOnly = FALSE), value = TRUE)[1])
folders <- dirname(c(gsub("~+~", " ", script_file, fixed = TRUE), script_file))
for (part in c("circle_common.R", "sequence_common.R", "sequence_circle.R")) {
  candidates <- file.path(folders, part)
  source(candidates[file.exists(candidates)][1])
}
main_sequence_circle(three_d = TRUE)
