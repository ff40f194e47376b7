#!/usr/bin/env python3
"""Merges the read evidence tables of one sample's chunks (`tallowby-cli seq --table`, one per
chunk) into the sample's table, with the same columns.

    merge_chunks.py OUT TABLE...

A circRNA is one circ_id. Per circRNA: bsj, fsj and ambiguous are summed over the chunks (each
read is in one chunk only); ratio is recomputed from the sums, 2*bsj / (2*bsj + fsj), NA when both
are 0; shift is the shift most of the circRNA's back-splice reads have, each chunk's shift weighing
as many reads as the chunk's bsj (a tie goes, as in `seq --table`, to the shift nearest 0, then to
the lower; NA when no chunk has a back-splice read there); chrom, start,
end, strand, gene, boundaries and motif belong to the junction, not to the reads, and are taken
from the first chunk that lists it. Rows come in the circRNA table's order (chromosome by byte
order, start, end, strand). The table is written under a temporary name and renamed into place.
"""

import os
import sys

NEEDED = ["circ_id", "chrom", "start", "end", "strand", "gene", "bsj", "fsj", "ratio", "ambiguous", "boundaries",
          "motif", "shift"]
SUMMED = ["bsj", "fsj", "ambiguous"]


def ratio_text(bsj, fsj):
    """As `seq --table` writes it: four decimal places, NA for no reads."""
    if bsj + fsj == 0:
        return "NA"
    return "%.4f" % (2.0 * bsj / (2.0 * bsj + fsj))


def read_table(path):
    with open(path, encoding="utf-8-sig", newline="") as table:
        lines = [line.rstrip("\r\n") for line in table]
    lines = [line for line in lines if line]
    if not lines:
        raise ValueError("%s is empty: it has no header line" % path)
    header = lines[0].split("\t")
    missing = [name for name in NEEDED if name not in header]
    if missing:
        raise ValueError("%s lacks the column%s %s" % (path, "" if len(missing) == 1 else "s", ", ".join(missing)))
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        fields = line.split("\t")
        if len(fields) < len(header):
            raise ValueError("%s line %d has %d fields, its header %d" % (path, number, len(fields), len(header)))
        rows.append(dict(zip(header, fields)))
    return header, rows


def merge(tables):
    header, merged, shifts = None, {}, {}
    for path in tables:
        table_header, rows = read_table(path)
        header = header or table_header
        for row in rows:
            circle = row["circ_id"]
            counts = {name: int(row[name]) for name in SUMMED}
            if circle not in merged:
                merged[circle] = dict(row, **counts)
                shifts[circle] = {}
            else:
                for name in SUMMED:
                    merged[circle][name] += counts[name]
            if counts["bsj"] > 0:  # a chunk without back-splice reads there has no shift (NA)
                weights = shifts[circle]
                shift = int(row["shift"])
                weights[shift] = weights.get(shift, 0) + counts["bsj"]
    for circle, row in merged.items():
        weights = shifts[circle]
        best = min(weights, key=lambda shift: (-weights[shift], abs(shift), shift)) if weights else "NA"
        row["shift"] = str(best)
        row["ratio"] = ratio_text(row["bsj"], row["fsj"])
    order = sorted(merged.values(),
                   key=lambda row: (row["chrom"].encode(), int(row["start"]), int(row["end"]), row["strand"]))
    return header, order


def write_whole(path, header, rows):
    part = "%s.part-%d" % (path, os.getpid())
    with open(part, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            out.write("\t".join(str(row.get(name, "")) for name in header) + "\n")
        out.flush()
        os.fsync(out.fileno())
    os.replace(part, path)


def main(arguments):
    if len(arguments) < 2:
        sys.exit("usage: merge_chunks.py OUT TABLE...")
    out, tables = arguments[0], arguments[1:]
    try:
        header, rows = merge(tables)
        write_whole(out, header, rows)
    except (OSError, ValueError) as error:
        sys.exit("merge_chunks: %s" % error)


if __name__ == "__main__":
    main(sys.argv[1:])
