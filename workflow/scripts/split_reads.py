#!/usr/bin/env python3
"""Splits one sample's reads into chunks of a fixed number of reads, so that each chunk can be
searched as a job of its own.

    split_reads.py READS OUTDIR CHUNK_READS

READS is FASTA or FASTQ (told by its first character), plain or gzip-compressed (told by its
first bytes, whatever its name). The chunks are written plain, in the reads' own format, as
OUTDIR/0001.fa, 0002.fa ... (or .fq), each holding CHUNK_READS reads (the last one the rest);
CHUNK_READS 0 puts every read into the one chunk 0001. A
FASTA record may span several lines; a FASTQ record is four lines. The folder appears whole or not
at all: the chunks are written into OUTDIR.part first and the folder is renamed at the end.
"""

import gzip
import os
import shutil
import sys


def open_reads(path):
    with open(path, "rb") as probe:
        compressed = probe.read(2) == b"\x1f\x8b"
    raw = gzip.open(path, "rb") if compressed else open(path, "rb")
    return raw


def lines_of(stream):
    """The file's lines without line ends (LF or CR LF) and without a leading byte-order mark."""
    first = True
    for line in stream:
        if first:
            first = False
            if line.startswith(b"\xef\xbb\xbf"):
                line = line[3:]
        yield line.rstrip(b"\r\n")


def fasta_records(lines):
    record = []
    for line in lines:
        if line.startswith(b">"):
            if record:
                yield record
            record = [line]
        elif record:
            record.append(line)
        elif line.strip():
            raise ValueError("a sequence line before the first '>' header")
    if record:
        yield record


def fastq_records(lines, path):
    number = 0
    while True:
        record = []
        for line in lines:
            number += 1
            if record or line.strip():  # blank lines between records are passed over
                record.append(line)
            if len(record) == 4:
                break
        if not record:
            return
        if len(record) < 4 or not record[0].startswith(b"@") or not record[2].startswith(b"+"):
            raise ValueError("the FASTQ record ending at line %d is not four lines @id, bases, +, qualities"
                             % number)
        yield record


def split(path, folder, chunk_reads):
    stream = lines_of(open_reads(path))
    first = next((line for line in stream if line.strip()), None)
    if first is None:
        raise ValueError("it holds no reads")
    if first[:1] not in (b">", b"@"):
        raise ValueError("it is neither FASTA ('>' first) nor FASTQ ('@' first)")
    fastq = first.startswith(b"@")
    extension = ".fq" if fastq else ".fa"

    def rest():
        yield first
        yield from stream

    records = fastq_records(rest(), path) if fastq else fasta_records(rest())
    if chunk_reads == 0:
        chunk_reads = float("inf")
    part = folder.rstrip("/") + ".part"
    shutil.rmtree(part, ignore_errors=True)
    os.makedirs(part)
    chunk, out, in_chunk = 0, None, chunk_reads
    for record in records:
        if in_chunk == chunk_reads:
            if out:
                out.close()
            chunk += 1
            out = open(os.path.join(part, "%04d%s" % (chunk, extension)), "wb")
            in_chunk = 0
        out.write(b"\n".join(record) + b"\n")
        in_chunk += 1
    if out:
        out.close()
    shutil.rmtree(folder, ignore_errors=True)
    os.replace(part, folder)
    return chunk


def main(arguments):
    if len(arguments) != 3:
        sys.exit("usage: split_reads.py READS OUTDIR CHUNK_READS")
    path, folder, chunk_text = arguments
    try:
        chunk_reads = int(chunk_text)
        if chunk_reads < 0:
            raise ValueError
    except ValueError:
        sys.exit("split_reads: chunk_reads must be a whole number, 0 or above, not %r" % chunk_text)
    try:
        chunks = split(path, folder, chunk_reads)
    except (OSError, EOFError, ValueError) as error:  # gzip's damaged streams raise OSError or EOFError
        shutil.rmtree(folder.rstrip("/") + ".part", ignore_errors=True)
        sys.exit("split_reads: the reads file %s cannot be split: %s" % (path, error))
    size = "of up to %d reads" % chunk_reads if chunk_reads else "of every read"
    print("split_reads: %s: %d chunk%s %s" % (path, chunks, "" if chunks == 1 else "s", size), file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
