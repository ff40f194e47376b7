#include "genome/AnnotationPass.h"

#include "genome/AnnotationChromosomeReader.h"
#include "genome/AnnotationLoad.h"

#include <map>
#include <memory>
#include <set>

namespace tallowby {

namespace {

// The chromosome whose block is being read.
struct ChromosomeInProgress {
    ChromosomeInProgress(std::string name, AnnotationType type, ExonIndexes indexes)
        : chrom(std::move(name)), reader(type, model, skipped, indexes) {}
    std::string chrom;
    AnnotationModel model;
    SkippedLines skipped;
    AnnotationChromosomeReader reader;
};

class Pass {
public:
    Pass(const std::string& path, AnnotationType type, ExonIndexes indexes, const ChromosomeModelUse& use)
        : path_(path), type_(type), indexes_(indexes), use_(use) {}

    // The scan hands every line of a chromosome with the same view of its name: comparing the
    // view's address settles the lines of a block without comparing their names.
    void Line(std::string_view chrom, std::string_view line, uint64_t lineNumber) {
        if (stopped_) return;
        if (chrom.data() != currentName_.data() || chrom.size() != currentName_.size()) {
            currentName_ = chrom;
            if (current_ && current_->chrom == chrom) return Add(line, lineNumber);
            FinishCurrent();
            if (stopped_) return;
            std::string name(chrom);
            if (skippedBy_.count(name) || again_.count(name)) {
                again_.insert(std::move(name));
                return;
            }
            current_ = std::make_unique<ChromosomeInProgress>(std::move(name), type_, indexes_);
        }
        Add(line, lineNumber);
    }

    // current_, when there is one, is the chromosome of currentName_ (lines of a chromosome already
    // handed over find none).
    void Add(std::string_view line, uint64_t lineNumber) {
        if (current_) current_->reader.AddLine(line, lineNumber);
    }

    // The block being read is complete: its model goes to use.
    void FinishCurrent() {
        if (!current_) return;
        std::unique_ptr<ChromosomeInProgress> done = std::move(current_);
        done->reader.Finish(done->chrom);
        done->model.loadedAnnotationPath = path_;
        skippedBy_[done->chrom] = done->skipped;
        if (!use_(done->chrom, done->model, false)) stopped_ = true;
    }

    // Chromosomes in several blocks, read whole from their ranges.
    PassOutcome ReadScatteredChromosomes() {
        for (const std::string& chrom : again_) {
            AnnotationModel model;
            SkippedLines skipped;
            ChromosomeSearchResult search = ReadAnnotationChromosome(model, path_, type_, chrom, skipped, indexes_);
            if (search.outcome == SearchOutcome::ReadFailed) return PassOutcome::ReadFailed;
            skippedBy_[chrom] = skipped;
            if (!use_(chrom, model, true)) return PassOutcome::Stopped;
        }
        return PassOutcome::Done;
    }

    bool Stopped() const { return stopped_; }

    SkippedLines Skipped() const {
        SkippedLines all;
        for (const auto& [chrom, skipped] : skippedBy_) all.Add(skipped);
        return all;
    }

private:
    const std::string& path_;
    AnnotationType type_;
    ExonIndexes indexes_;
    const ChromosomeModelUse& use_;
    std::unique_ptr<ChromosomeInProgress> current_;
    std::string_view currentName_;                   // the scan's view of the name of the last line's chromosome
    std::map<std::string, SkippedLines> skippedBy_;  // every chromosome handed over
    std::set<std::string> again_;
    bool stopped_ = false;
};

}  // namespace

AnnotationPass ForEachAnnotationChromosome(const std::string& path, AnnotationType type, ExonIndexes indexes,
                                           const WantedChromosome& wanted, const ChromosomeModelUse& use,
                                           SkippedLines& skipped) {
    Pass pass(path, type, indexes, use);
    ChromosomeSearchResult scan = ScanEveryChromosome(
        path, ChromosomeColumn(type), [&](std::string_view name) { return !pass.Stopped() && wanted(name); },
        [&](std::string_view chrom, std::string_view line, uint64_t lineNumber) {
            pass.Line(chrom, line, lineNumber);
        });
    AnnotationPass result{PassOutcome::Done, std::move(scan.namesSeen)};
    if (scan.outcome == SearchOutcome::ReadFailed) return {PassOutcome::ReadFailed, {}};
    if (!pass.Stopped()) pass.FinishCurrent();
    if (pass.Stopped()) return {PassOutcome::Stopped, std::move(result.names)};
    result.outcome = pass.ReadScatteredChromosomes();
    if (result.outcome == PassOutcome::Done) skipped.Add(pass.Skipped());
    return result;
}

}  // namespace tallowby
