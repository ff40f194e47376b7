// The outcome of a chromosome search, shared by the reference and the annotation readers.

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/ChromosomeSearch.h"

namespace tallowby {

namespace {

// Picks the message by purpose. The two annotation purposes have their own wording, and both
// reference purposes share the message after the switch.
const char* MissingChromosomeFormat(ChromosomePurpose purpose) {
    switch (purpose) {
        case ChromosomePurpose::Site:
            return "Input chrom \"%s\" doesn't exist in the annotation file(%s).The annotation file contains following "
                   "chroms:%s";
        case ChromosomePurpose::Sequence:
            return "The target chrom \"%s\" in reference file doesn't exist in the anontation file(%s),the annotation "
                   "file contains following chroms:%s";
        case ChromosomePurpose::Reference:
        // Falling out of the switch leads to the reference message below.
        case ChromosomePurpose::ReferenceLength:
            break;
    }
    return "The target chrom \"%s\" doesn't exist in the reference file(%s),the reference file contains following "
           "chroms:%s";
}

}  // namespace

bool ReportChromosomeCheck(const ChromosomeSearchResult& search, ChromosomePurpose purpose, const std::string& chrom,
                           const std::string& path) {
    // Found, ReadFailed and Declined show nothing here, and only Found gives true.
    if (search.outcome != SearchOutcome::Missing) return search.outcome == SearchOutcome::Found;
    const std::vector<std::string>& seen = search.namesSeen;
    // Every piece that comes from a file or the user is made printable. The names seen are joined
    // with a TAB before each, under the NamesText size cap.
    std::string text = Format(MissingChromosomeFormat(purpose), PrintableText(chrom).c_str(),
                              PrintableText(path).c_str(), NamesText(seen, "\t", "").c_str());
    // Different naming conventions between files are the usual cause; say so, rename nothing.
    if (std::optional<std::string> alias = FindChromosomeAlias(chrom, seen))
        text += Format(" The file names this chromosome %s.", PrintableText(*alias).c_str());
    // The notice is shown even when an alias was found, and the result is still false.
    ShowNotice(text);
    return false;
}

}  // namespace tallowby
