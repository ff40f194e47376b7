#include "tools/CircleTable.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/SectionedFile.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationPass.h"
#include "tools/CircleTableLines.h"
#include "tools/JunctionCircles.h"
#include "tools/JunctionReference.h"
#include "tools/PredictedJunctions.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace tallowby {

namespace {

constexpr size_t kReportEvery = 1000;  // junctions between two progress reports

// What the junctions of one chromosome added to the summary.
struct ChromosomeTally {
    size_t junctions = 0, exonic = 0, intronic = 0, intergenic = 0, unannotated = 0, circles = 0;
    size_t beyondEnd = 0;  // junctions reaching past the chromosome's end in the database
    bool lackedByDatabase = false;
};

// The names, comma-separated, for a message.
std::string NamesOf(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// "1 junction lies", "2 junctions lie".
std::string JunctionsLie(size_t count) { return Format(count == 1 ? "%zu junction lies" : "%zu junctions lie", count); }

class TableRun {
public:
    TableRun(const CircleTableProgress& progress, PredictedJunctions junctions)
        : progress_(progress), read_(std::move(junctions)) {
        for (size_t i = 0; i < read_.junctions.size(); ++i) {
            auto [range, added] = ranges_.try_emplace(read_.junctions[i].chrom, i, i);
            range->second.second = i + 1;
        }
    }

    // The four files' parts, begun in the folder; false after the message.
    bool OpenFiles(const std::string& folder, bool withFasta) {
        files_.folder = folder;
        files_.table = folder + "circles.tsv";
        files_.bed = folder + "circles.bed";
        files_.gtf = folder + "circles.gtf";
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

    bool UseReference(const DatabaseChoice& database) {
        reference_ = std::make_unique<JunctionReference>();
        return reference_->Open(database);
    }

    bool Wanted(std::string_view chrom) const { return ranges_.count(std::string(chrom)) != 0; }

    // The junctions of one chromosome, with its model, or as unannotated without one. False stops.
    bool TakeChromosome(const std::string& chrom, const ChromosomeCircles* annotated) {
        auto range = ranges_.find(chrom);
        if (range == ranges_.end()) return true;
        const std::string* sequence = nullptr;
        ChromosomeTally tally;
        if (reference_) {
            sequence = reference_->Load(chrom);
            if (reference_->Failed()) return false;
            tally.lackedByDatabase = sequence == nullptr;
        }
        for (auto& output : outputs_) output->Begin(chrom);
        for (size_t i = range->second.first; i < range->second.second; ++i) {
            if (progress_.cancel && progress_.cancel->load(std::memory_order_relaxed)) {
                cancelled_ = true;
                return false;
            }
            const PredictedJunction& junction = read_.junctions[i];
            const JunctionCircles circles =
                annotated ? annotated->Of(junction, sequence) : UnannotatedJunction(junction, sequence);
            Count(circles, tally);
            const bool inSequence = sequence && static_cast<size_t>(junction.end) <= sequence->size();
            tally.beyondEnd += sequence && !inSequence;
            if (!Write(0, CircleTableLine(circles, read_.tool)) || !Write(1, CircleBedLines(circles)) ||
                !Write(2, CircleGtfLines(circles)) || (inSequence && !Write(3, CircleFastaRecords(circles, *sequence))))
                return false;
            Report();
        }
        tallies_[chrom] = tally;
        return true;
    }

    // Every junction whose chromosome the annotation did not hand over.
    bool TakeUnannotated(const std::vector<std::string>& annotationNames) {
        const std::set<std::string> annotated(annotationNames.begin(), annotationNames.end());
        for (const auto& [chrom, range] : ranges_) {
            if (annotated.count(chrom) || tallies_.count(chrom)) continue;
            if (!TakeChromosome(chrom, nullptr)) return false;
            lackedByAnnotation_.insert(chrom);
        }
        return true;
    }

    bool FinishFiles() {
        for (auto& output : outputs_) {
            const std::string head = output->Path() == files_.table ? kCircleTableHeader : "";
            if (!output->Finish(head)) {
                ReportWriteFailure(output->Path());
                return false;
            }
        }
        for (auto& output : outputs_)
            if (!output->MoveIntoPlace()) {
                ReportWriteFailure(output->Path());
                return false;
            }
        // A FASTA of an earlier run with a database would not match the new table.
        if (files_.fasta.empty()) std::filesystem::remove(files_.folder + "circles.fa");
        return true;
    }

    // The messages about what the run passed over, once each, then the summary.
    CircleTableSummary Summarise(size_t filtered) {
        CircleTableSummary summary;
        summary.tool = read_.tool;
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
            if (tally.lackedByDatabase) {
                lackedByDatabase.insert(chrom);
                onLacking += tally.junctions;
            }
        }
        if (summary.unannotated)
            SetStatusText(Format("%s on chromosomes the annotation lacks (%s): listed as unannotated, without circles.",
                                 JunctionsLie(summary.unannotated).c_str(), NamesOf(lackedByAnnotation_).c_str()));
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

    const CircleTableFiles& Files() const { return files_; }
    bool Cancelled() const { return cancelled_; }
    size_t Total() const { return read_.junctions.size(); }

private:
    bool Write(size_t output, const std::string& text) {
        if (output >= outputs_.size() || text.empty()) return true;
        if (outputs_[output]->Append(text)) return true;
        ReportWriteFailure(outputs_[output]->Path());
        return false;
    }

    static void Count(const JunctionCircles& circles, ChromosomeTally& tally) {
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

    void Report() {
        ++done_;
        if (progress_.report && (done_ % kReportEvery == 0 || done_ == Total()))
            progress_.report(std::min(done_, Total()), Total());
    }

    const CircleTableProgress& progress_;
    PredictedJunctions read_;
    std::map<std::string, std::pair<size_t, size_t>> ranges_;  // chromosome -> its junctions [first, last)
    std::map<std::string, ChromosomeTally> tallies_;           // the chromosomes taken (the last time)
    std::set<std::string> lackedByAnnotation_;
    std::unique_ptr<JunctionReference> reference_;
    std::vector<std::unique_ptr<SectionedFile>> outputs_;  // table, BED, GTF, FASTA
    CircleTableFiles files_;
    size_t done_ = 0;
    bool cancelled_ = false;
};

// Leaves out the junctions with fewer reads than the minimum; how many.
size_t KeepReadsFrom(double minReads, std::vector<PredictedJunction>& junctions) {
    if (minReads <= 0) return 0;
    const size_t before = junctions.size();
    std::erase_if(junctions, [minReads](const PredictedJunction& j) { return !j.HasReads() || j.reads < minReads; });
    return before - junctions.size();
}

bool MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::is_directory(folder)) return true;
    ReportWriteFailure(folder);
    return false;
}

}  // namespace

std::string CircleTableFolder(const CircleTableRequest& request) {
    std::string folder = request.outputFolder;
    if (folder.empty()) folder = WorkspaceFile("output/circles/" + PathPart(request.predictedPath, 4));
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string CircleTableSummaryText(const CircleTableSummary& summary) {
    std::string unannotated = summary.unannotated ? Format(", %zu unannotated", summary.unannotated) : "";
    return Format("Read %zu junctions (%zu skipped): %zu exonic, %zu intronic, %zu intergenic%s; %zu circles.",
                  summary.junctions, summary.skipped, summary.exonic, summary.intronic, summary.intergenic,
                  unannotated.c_str(), summary.circles);
}

CircleTableRun MakeCircleTable(const CircleTableRequest& request, const CircleTableProgress& progress) {
    CircleTableRun run;
    if (!CheckInput(request.annotationPath, "gene annotation file", InputKind::File) ||
        !CheckAnnotationFileType(request.annotationType, AnnotationFileExtension(request.annotationPath)))
        return run;
    std::optional<PredictedJunctions> read;
    {
        StatusWhile reading("reading predicted circle file...");
        read = ReadPredictedJunctions(request.predictedPath, request.tool);
    }
    if (!read) return run;
    ReportSkippedPredictionLines(read->skips, request.predictedPath);
    const size_t filtered = KeepReadsFrom(request.minReads, read->junctions);
    TableRun table(progress, std::move(*read));
    const std::string folder = CircleTableFolder(request);
    if ((request.database && !table.UseReference(*request.database)) || !MakeFolder(folder) ||
        !table.OpenFiles(folder, request.database.has_value()))
        return run;
    SkippedLines annotationSkips;
    AnnotationPass pass;
    if (table.Total() > 0) {
        StatusWhile reading("reading annotation file...");
        pass = ForEachAnnotationChromosome(
            request.annotationPath, request.annotationType, ExonIndexes::Skip,
            [&table](std::string_view chrom) { return table.Wanted(chrom); },
            [&](const std::string& chrom, const AnnotationModel& model, bool) {
                const ChromosomeCircles circles(model, request.annotationType, chrom);
                return table.TakeChromosome(chrom, &circles);
            },
            annotationSkips);
    }
    if (pass.outcome == PassOutcome::Done && !table.TakeUnannotated(pass.names)) pass.outcome = PassOutcome::Stopped;
    if (table.Cancelled()) {
        run.outcome = TableOutcome::Cancelled;
        return run;
    }
    if (pass.outcome != PassOutcome::Done || !table.FinishFiles()) return run;
    ReportSkippedLines(annotationSkips, request.annotationPath);
    run.summary = table.Summarise(filtered);
    SetStatusText(CircleTableSummaryText(run.summary));
    run.files = table.Files();
    run.outcome = TableOutcome::Written;
    return run;
}

}  // namespace tallowby
