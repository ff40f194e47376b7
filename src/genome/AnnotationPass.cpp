#include "genome/AnnotationPass.h"

#include <set>
#include <utility>

namespace tallowby {

PassChromosome::PassChromosome(std::string chrom, AnnotationType type, ExonIndexes indexes, std::string path)
    : chrom_(std::move(chrom)), path_(std::move(path)), reader_(type, model_, skipped_, indexes) {}

AnnotationModel& PassChromosome::Build() {
    if (built_) return model_;
    built_ = true;
    reader_.Finish(chrom_);
    model_.loadedAnnotationPath = path_;
    return model_;
}

namespace {

class Pass {
public:
    Pass(const std::string& path, AnnotationType type, ExonIndexes indexes, const ChromosomeUse& use)
        : path_(path), type_(type), indexes_(indexes), use_(use) {}

    // The scan hands every line of a chromosome with the same view of its name: comparing the
    // view's address settles the lines of a block without comparing their names.
    void Line(std::string_view chrom, std::string_view line, uint64_t lineNumber) {
        if (stopped_) return;
        if (chrom.data() != currentName_.data() || chrom.size() != currentName_.size()) {
            currentName_ = chrom;
            if (current_ && current_->Chrom() == chrom) return Add(line, lineNumber);
            HandCurrent();
            if (stopped_) return;
            std::string name(chrom);
            if (handed_.count(name) || again_.count(name)) {
                again_.insert(std::move(name));
                return;
            }
            current_ = std::make_unique<PassChromosome>(std::move(name), type_, indexes_, path_);
        }
        Add(line, lineNumber);
    }

    // current_, when there is one, is the chromosome of currentName_ (lines of a chromosome already
    // handed over find none).
    void Add(std::string_view line, uint64_t lineNumber) {
        if (current_) current_->AddLine(line, lineNumber);
    }

    // The block being read is complete: its chromosome goes to use.
    void HandCurrent() {
        if (!current_) return;
        handed_.insert(current_->Chrom());
        if (!use_(std::move(current_), false)) stopped_ = true;
    }

    // Chromosomes in several blocks, read whole from their ranges.
    PassOutcome ReadScatteredChromosomes() {
        for (const std::string& chrom : again_) {
            auto chromosome = std::make_unique<PassChromosome>(chrom, type_, indexes_, path_);
            ChromosomeSearchResult search = ScanChromosomeLines(
                path_, ChromosomeColumn(type_), chrom,
                [&chromosome](std::string_view line, uint64_t lineNumber) { chromosome->AddLine(line, lineNumber); });
            if (search.outcome == SearchOutcome::ReadFailed) return PassOutcome::ReadFailed;
            if (!use_(std::move(chromosome), true)) return PassOutcome::Stopped;
        }
        return PassOutcome::Done;
    }

    bool Stopped() const { return stopped_; }

private:
    const std::string& path_;
    AnnotationType type_;
    ExonIndexes indexes_;
    const ChromosomeUse& use_;
    std::unique_ptr<PassChromosome> current_;
    std::string_view currentName_;  // the scan's view of the name of the last line's chromosome
    std::set<std::string> handed_;  // every chromosome handed over from its first block
    std::set<std::string> again_;
    bool stopped_ = false;
};

}  // namespace

AnnotationPass ForEachAnnotationChromosome(const std::string& path, AnnotationType type, ExonIndexes indexes,
                                           const WantedChromosome& wanted, const ChromosomeUse& use) {
    Pass pass(path, type, indexes, use);
    ChromosomeSearchResult scan = ScanEveryChromosome(
        path, ChromosomeColumn(type), [&](std::string_view name) { return !pass.Stopped() && wanted(name); },
        [&](std::string_view chrom, std::string_view line, uint64_t lineNumber) {
            pass.Line(chrom, line, lineNumber);
        });
    AnnotationPass result{PassOutcome::Done, std::move(scan.namesSeen)};
    if (scan.outcome == SearchOutcome::ReadFailed) return {PassOutcome::ReadFailed, {}};
    if (!pass.Stopped()) pass.HandCurrent();
    if (pass.Stopped()) return {PassOutcome::Stopped, std::move(result.names)};
    result.outcome = pass.ReadScatteredChromosomes();
    return result;
}

}  // namespace tallowby
