#include "tools/CircleTable.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/SerialWorker.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationPass.h"
#include "tools/CircleTableWriter.h"
#include "tools/JunctionReference.h"
#include "tools/PredictedJunctions.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace tallowby {

namespace {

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

// The run of one request once its junctions are read: every chromosome with junctions written,
// the annotated ones as the annotation pass builds them, then the rest.
class TableRun {
public:
    TableRun(const CircleTableRequest& request, const CircleTableProgress& progress, const PredictedJunctions& read)
        : request_(request), progress_(progress), writer_(read) {}

    bool Open(const std::string& folder) {
        if (request_.database) {
            reference_ = std::make_unique<JunctionReference>();
            if (!reference_->Open(*request_.database)) return false;
        }
        return MakeFolder(folder) && writer_.Open(folder, request_.database.has_value());
    }

    TableOutcome Run() {
        bool ok = true;
        std::vector<std::string> annotated;
        if (writer_.Total() > 0) {
            StatusWhile reading("reading annotation file...");
            // The next chromosome's lines are read while the last one's model is built and its
            // circles are made and written.
            SerialWorker worker;
            AnnotationPass pass = ForEachAnnotationChromosome(
                request_.annotationPath, request_.annotationType, ExonIndexes::Skip,
                [this](std::string_view chrom) { return writer_.Wanted(chrom); },
                [this, &worker](std::unique_ptr<PassChromosome> chromosome, bool) {
                    return Hand(worker, std::move(chromosome));
                });
            worker.Wait([this] { Report(); });
            spent_.reset();
            Report();
            ok = pass.outcome == PassOutcome::Done;
            annotated = std::move(pass.names);
        }
        const std::set<std::string> inAnnotation(annotated.begin(), annotated.end());
        for (const std::string& chrom : writer_.Chromosomes()) {
            if (!ok || outcome_ != TakeOutcome::Done || inAnnotation.count(chrom)) continue;
            lackedByAnnotation_.insert(chrom);
            std::optional<std::string> sequence;
            ok = LoadSequence(chrom, sequence) && Take(chrom, nullptr, sequence);
            Report();
        }
        if (outcome_ == TakeOutcome::Cancelled) return TableOutcome::Cancelled;
        if (outcome_ == TakeOutcome::WriteFailed) ReportWriteFailure(writer_.FailedPath());
        if (!ok || outcome_ != TakeOutcome::Done || !writer_.Finish()) return TableOutcome::Failed;
        SkippedLines annotationSkips;
        for (const auto& [chrom, skipped] : skippedBy_) annotationSkips.Add(skipped);
        ReportSkippedLines(annotationSkips, request_.annotationPath);
        return TableOutcome::Written;
    }

    CircleTableSummary Summarise(size_t filtered) const { return writer_.Summarise(filtered, lackedByAnnotation_); }
    const CircleTableFiles& Files() const { return writer_.Files(); }

private:
    struct AnnotatedChromosome {
        std::unique_ptr<PassChromosome> lines;
        std::optional<std::string> sequence;
    };

    // Reads the chromosome's sequence here, where a failure may be reported, and hands the
    // chromosome to the worker once the last one is written. False stops the pass.
    bool Hand(SerialWorker& worker, std::unique_ptr<PassChromosome> chromosome) {
        auto item = std::make_shared<AnnotatedChromosome>(AnnotatedChromosome{std::move(chromosome), {}});
        if (!LoadSequence(item->lines->Chrom(), item->sequence)) return false;
        worker.Wait([this] { Report(); });
        Report();
        if (outcome_ != TakeOutcome::Done) return false;
        spent_ = item;
        worker.Start([this, item] {
            PassChromosome& lines = *item->lines;
            const ChromosomeCircles circles(lines.Build(), request_.annotationType, lines.Chrom());
            skippedBy_[lines.Chrom()] = lines.Skipped();  // a chromosome handed again replaces its first block
            Take(lines.Chrom(), &circles, item->sequence);
        });
        return true;
    }

    // The chromosome's sequence when there is a database; false when reading it failed.
    bool LoadSequence(const std::string& chrom, std::optional<std::string>& sequence) {
        if (reference_) sequence = reference_->Load(chrom);
        return !reference_ || !reference_->Failed();
    }

    // The chromosome's junctions written; runs on the worker for annotated chromosomes, so it
    // reports nothing itself.
    bool Take(const std::string& chrom, const ChromosomeCircles* circles, const std::optional<std::string>& sequence) {
        outcome_ = writer_.Take(chrom, circles, sequence ? &*sequence : nullptr, reference_ && !sequence,
                                progress_.cancel, done_);
        return outcome_ == TakeOutcome::Done;
    }

    // The count of junctions written, when it has grown since it was last reported.
    void Report() {
        const size_t done = std::min(done_.load(), writer_.Total());
        if (!progress_.report || done == reported_) return;
        reported_ = done;
        progress_.report(done, writer_.Total());
    }

    const CircleTableRequest& request_;
    const CircleTableProgress& progress_;
    CircleTableWriter writer_;
    std::unique_ptr<JunctionReference> reference_;
    // The chromosome last handed to the worker, let go here once the worker is done with it: most
    // of its model's blocks were taken on this thread, as its lines were read, and glibc's malloc
    // frees blocks far faster on the thread that took them than on another, which must lock this
    // thread's arena for each.
    std::shared_ptr<AnnotatedChromosome> spent_;
    std::set<std::string> lackedByAnnotation_;
    std::map<std::string, SkippedLines> skippedBy_;  // the malformed annotation lines of each chromosome built
    std::atomic<size_t> done_{0};
    size_t reported_ = 0;
    TakeOutcome outcome_ = TakeOutcome::Done;
};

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
    TableRun table(request, progress, *read);
    if (!table.Open(CircleTableFolder(request))) return run;
    run.outcome = table.Run();
    if (run.outcome != TableOutcome::Written) return run;
    run.summary = table.Summarise(filtered);
    SetStatusText(CircleTableSummaryText(run.summary));
    run.files = table.Files();
    return run;
}

}  // namespace tallowby
