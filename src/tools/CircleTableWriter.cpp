/*
 * Writes the table, BED, GTF and optional FASTA through SectionedFile outputs, one section per
 * chromosome. The constructor maps each chromosome to its range of junction indexes. Open creates
 * the outputs in the fixed order table, BED, GTF, FASTA, which are the indexes Take writes to.
 * Each Take begins a section in every output, computes and writes each junction's lines, and only
 * on success records the chromosome's tally. Finish then adds the table header and moves every
 * file into place, and Summarise adds up the tallies. read_ is a reference, so the junctions must
 * outlive the writer.
 */
#include "tools/CircleTableWriter.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "tools/CircleTableLines.h"

#include <filesystem>

namespace tallowby {

namespace {

// The names, comma-separated, for a message.
std::string NamesOf(const std::set<std::string>& names) {
    std::string text;
    // std::set iterates in sorted order, so the names come alphabetically; an empty set gives "".
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// "1 junction lies", "2 junctions lie".
std::string JunctionsLie(size_t count) { return Format(count == 1 ? "%zu junction lies" : "%zu junctions lie", count); }

}  // namespace

CircleTableWriter::CircleTableWriter(const PredictedJunctions& read) : read_(read) {
    for (size_t i = 0; i < read_.junctions.size(); ++i) {
        // try_emplace keeps the first index from a chromosome's first junction, and second moves
        // to one past each later one. For example, chr1, chr1, chr2 gives chr1 [0,2) and chr2
        // [2,3).
        auto [range, added] = ranges_.try_emplace(read_.junctions[i].chrom, i, i);
        range->second.second = i + 1;
    }
}

bool CircleTableWriter::Open(const std::string& folder, bool withFasta) {
    files_.folder = folder;
    files_.table = folder + "circles.tsv";
    files_.bed = folder + "circles.bed";
    files_.gtf = folder + "circles.gtf";
    // Without FASTA, files_.fasta stays "" and is skipped below, so outputs_ holds three entries
    // and Write(3, ...) does nothing.
    if (withFasta) files_.fasta = folder + "circles.fa";
    for (const std::string* path : {&files_.table, &files_.bed, &files_.gtf, &files_.fasta}) {
        if (path->empty()) continue;
        outputs_.push_back(std::make_unique<SectionedFile>(*path));
        if (!outputs_.back()->Open()) {
            ReportWriteFailure(*path);
            return false;
        }
    }
    return true;
}

// The map's key is std::string with the default comparison, so the view is copied for the lookup.
bool CircleTableWriter::Wanted(std::string_view chrom) const { return ranges_.count(std::string(chrom)) != 0; }

std::vector<std::string> CircleTableWriter::Chromosomes() const {
    std::vector<std::string> chromosomes;
    // The names come out in std::map order, sorted by name.
    for (const auto& [chrom, range] : ranges_) chromosomes.push_back(chrom);
    return chromosomes;
}

bool CircleTableWriter::Write(size_t output, const std::string& text) {
    // A missing output or empty text counts as success; only a failed Append records the path for
    // FailedPath.
    if (output >= outputs_.size() || text.empty() || outputs_[output]->Append(text)) return true;
    failedPath_ = outputs_[output]->Path();
    return false;
}

void CircleTableWriter::Count(const JunctionCircles& circles, Tally& tally) {
    ++tally.junctions;
    tally.circles += circles.entries.size();
    switch (circles.type) {
        case JunctionType::Exon:
            ++tally.exonic;
            break;
        case JunctionType::Intron:
            ++tally.intronic;
            break;
        case JunctionType::Intergenic:
            ++tally.intergenic;
            break;
        case JunctionType::Unannotated:
            ++tally.unannotated;
            break;
    }
}

TakeOutcome CircleTableWriter::Take(const std::string& chrom, const ChromosomeCircles* annotated,
                                    const std::string* sequence, bool lackedByDatabase, const std::atomic<bool>* cancel,
                                    std::atomic<size_t>& done) {
    auto range = ranges_.find(chrom);
    // A chromosome with no junctions in the table adds nothing and leaves no tally.
    if (range == ranges_.end()) return TakeOutcome::Done;
    Tally tally;
    tally.lackedByDatabase = lackedByDatabase;
    // An early return below leaves tallies_ for this chromosome untouched, so a partly written
    // chromosome adds nothing to the summary.
    for (auto& output : outputs_) output->Begin(chrom);
    for (size_t i = range->second.first; i < range->second.second; ++i) {
        // A relaxed load is enough for a stop flag that is checked once per junction.
        if (cancel && cancel->load(std::memory_order_relaxed)) return TakeOutcome::Cancelled;
        const PredictedJunction& junction = read_.junctions[i];
        const JunctionCircles circles =
            annotated ? annotated->Of(junction, sequence) : UnannotatedJunction(junction, sequence);
        Count(circles, tally);
        // The sequence must reach the junction's end. With an end of 5000 on a 4000-base sequence,
        // the junction counts as beyondEnd and gets no FASTA record.
        const bool inSequence = sequence && static_cast<size_t>(junction.end) <= sequence->size();
        tally.beyondEnd += sequence && !inSequence;
        // Short-circuiting stops at the first file that fails, in the same table, BED, GTF, FASTA
        // order that Open used.
        if (!Write(0, CircleTableLine(circles, read_.tool)) || !Write(1, CircleBedLines(circles)) ||
            !Write(2, CircleGtfLines(circles)) || (inSequence && !Write(3, CircleFastaRecords(circles, *sequence))))
            return TakeOutcome::WriteFailed;
        // done counts a junction only after all its lines are written.
        done.fetch_add(1, std::memory_order_relaxed);
    }
    // Assignment replaces the tally of an earlier Take of the same chromosome.
    tallies_[chrom] = tally;
    return TakeOutcome::Done;
}

bool CircleTableWriter::Finish() {
    for (auto& output : outputs_) {
        // Only the table gets a header; the other files get "".
        const std::string head = output->Path() == files_.table ? kCircleTableHeader : "";
        if (!output->Finish(head)) {
            ReportWriteFailure(output->Path());
            return false;
        }
    }
    // Moving starts only after every output finished, so a failed Finish renames none of them.
    for (auto& output : outputs_)
        if (!output->MoveIntoPlace()) {
            ReportWriteFailure(output->Path());
            return false;
        }
    // A FASTA of an earlier run with a database would not match the new table.
    if (files_.fasta.empty()) std::filesystem::remove(files_.folder + "circles.fa");
    return true;
}

CircleTableSummary CircleTableWriter::Summarise(size_t filtered,
                                                const std::set<std::string>& lackedByAnnotation) const {
    CircleTableSummary summary;
    summary.tool = read_.tool;
    // Skipped lines from reading and junctions left out under the minimum are reported as one
    // count.
    summary.skipped = read_.skips.Count() + filtered;
    size_t onLacking = 0, beyondEnd = 0;
    std::set<std::string> lackedByDatabase;
    for (const auto& [chrom, tally] : tallies_) {
        summary.junctions += tally.junctions;
        summary.exonic += tally.exonic;
        summary.intronic += tally.intronic;
        summary.intergenic += tally.intergenic;
        summary.unannotated += tally.unannotated;
        summary.circles += tally.circles;
        beyondEnd += tally.beyondEnd;
        // Junctions on chromosomes the database lacked are counted per chromosome, so the message
        // can give both the number and the names.
        if (tally.lackedByDatabase) {
            lackedByDatabase.insert(chrom);
            onLacking += tally.junctions;
        }
    }
    // The names come from the caller, since the writer does not know which chromosomes the
    // annotation lacked.
    if (summary.unannotated)
        SetStatusText(Format("%s on chromosomes the annotation lacks (%s): listed as unannotated, without circles.",
                             JunctionsLie(summary.unannotated).c_str(), NamesOf(lackedByAnnotation).c_str()));
    if (onLacking)
        SetStatusText(Format("%s on chromosomes the database lacks (%s): no motif and no sequence for them.",
                             JunctionsLie(onLacking).c_str(), NamesOf(lackedByDatabase).c_str()));
    if (beyondEnd)
        SetStatusText(
            Format("%s beyond the end of their chromosome in the database: no motif and no sequence for "
                   "them.",
                   JunctionsLie(beyondEnd).c_str()));
    return summary;
}

}  // namespace tallowby
