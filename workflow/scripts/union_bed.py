#!/usr/bin/env python3
"""Writes the union of the samples' junctions as BED6, for `tallowby-cli circles --tool bed`.

    union_bed.py COUNTS_BSJ OUT_BED

COUNTS_BSJ is the back-splice matrix of `tallowby-cli counts` (circ_id, chrom, start, end, strand,
gene, then one column per sample). Each row becomes one BED6 line: chrom, start (0-based, as the
matrix has it), end, name = circ_id, score = the row's back-splice reads summed over the samples,
strand. Lines keep the matrix's order. The file is written under a temporary name and renamed.
"""

import os
import sys

FIXED = ["circ_id", "chrom", "start", "end", "strand", "gene"]


def main(arguments):
    if len(arguments) != 2:
        sys.exit("usage: union_bed.py COUNTS_BSJ OUT_BED")
    matrix, bed = arguments
    part = "%s.part-%d" % (bed, os.getpid())
    try:
        with open(matrix, encoding="utf-8") as rows, open(part, "w", encoding="utf-8", newline="\n") as out:
            header = next(rows).rstrip("\n").split("\t")
            if header[:len(FIXED)] != FIXED:
                raise ValueError("%s does not start with the columns %s" % (matrix, " ".join(FIXED)))
            for line in rows:
                fields = line.rstrip("\n").split("\t")
                total = sum(int(count) for count in fields[len(FIXED):])
                circ_id, chrom, start, end, strand = fields[:5]
                out.write("\t".join([chrom, start, end, circ_id, str(total), strand]) + "\n")
        os.replace(part, bed)
    except (OSError, ValueError, StopIteration) as error:
        if os.path.exists(part):
            os.remove(part)
        sys.exit("union_bed: %s" % (error or "%s is empty" % matrix))


if __name__ == "__main__":
    main(sys.argv[1:])
