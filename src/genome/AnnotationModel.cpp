/*
 * Implements the model's name registry and its lookups by id and by name. RegisterName gives each
 * new name the next id and appends the name to idNames. nameIds maps a view of that stored string
 * to the id and strand. geneOfTranscript and geneNames grow on demand to at least the name count,
 * leaving -1 or empty text for ids nothing was filed for. The constructor fills the type tables in
 * FeatureType order.
 */
#include "genome/AnnotationModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tallowby {

namespace {
const char* const kTypeNames[] = {"OOO",  "gene",   "mRNA", "CDS", "five_prime_UTR", "three_prime_UTR",
                                  "exon", "intron", "UTR"};
}  // namespace

// The copied deque holds new strings, so each key must view this copy's string; a name found at an
// earlier id has a key viewing that entry, so the data() test skips it.
NameTable::NameTable(const NameTable& other) : idNames(other.idNames) {
    for (size_t id = 0; id < idNames.size(); ++id) {
        auto found = other.nameIds.find(other.idNames[id]);
        if (found != other.nameIds.end() && found->first.data() == other.idNames[id].data())
            nameIds.emplace(idNames[id], found->second);
    }
}

NameTable& NameTable::operator=(const NameTable& other) {
    if (this != &other) {
        // Copy, then move: the default move keeps deque elements in place, so the new keys stay
        // valid.
        NameTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

AnnotationModel::AnnotationModel() {
    for (short type = 0; type < static_cast<short>(std::size(kTypeNames)); ++type) {
        typeNames.emplace_back(kTypeNames[type]);
        typeIndex.emplace(kTypeNames[type], type);
    }
}

int AnnotationModel::LookUpNameId(std::string_view name) const {
    auto found = nameIds.find(name);
    return found == nameIds.end() ? 0 : found->second.id;
}

int AnnotationModel::RegisterName(std::string_view name, bool strand) {
    // One search finds the name or where it goes: a chromosome registers tens of thousands.
    auto found = nameIds.lower_bound(name);
    // lower_bound yields either the name's entry or the hint for inserting it, so only one search
    // is done.
    if (found != nameIds.end() && found->first == name) return found->second.id;
    idNames.emplace_back(name);
    // The key views idNames.back(); push_back on a deque leaves earlier strings in place, so older
    // keys stay valid.
    nameIds.emplace_hint(found, idNames.back(), NameId{nextNameId, strand});
    return nextNameId++;
}

int AnnotationModel::GeneOfTranscript(int transcriptId) const {
    if (transcriptId < 0 || static_cast<size_t>(transcriptId) >= geneOfTranscript.size()) return 0;
    const int gene = geneOfTranscript[static_cast<size_t>(transcriptId)];
    return gene < 0 ? 0 : gene;
}

void AnnotationModel::SetGeneOfTranscript(int transcriptId, int geneId, bool replace) {
    if (transcriptId < 0) return;
    const auto at = static_cast<size_t>(transcriptId);
    // With 10 names registered and an empty table, transcript 3 grows it to 10 entries at once,
    // all -1.
    if (at >= geneOfTranscript.size()) geneOfTranscript.resize(std::max<size_t>(at + 1, idNames.size()), -1);
    if (replace || geneOfTranscript[at] < 0) geneOfTranscript[at] = geneId;
}

bool AnnotationModel::StrandOfId(int id, bool fallback) const {
    if (id < 0 || static_cast<size_t>(id) >= idNames.size()) return fallback;
    return StrandOfName(idNames[static_cast<size_t>(id)], fallback);
}

bool AnnotationModel::StrandOfName(std::string_view name, bool fallback) const {
    auto found = nameIds.find(name);
    return found == nameIds.end() ? fallback : found->second.strand;
}

const std::string& AnnotationModel::NameOfId(int id) const {
    static const std::string kNoName;
    return id >= 0 && static_cast<size_t>(id) < idNames.size() ? idNames[static_cast<size_t>(id)] : kNoName;
}

const std::string& AnnotationModel::GeneNameOf(int geneId) const {
    const bool named = geneId >= 0 && static_cast<size_t>(geneId) < geneNames.size() &&
                       !geneNames[static_cast<size_t>(geneId)].empty();
    return named ? geneNames[static_cast<size_t>(geneId)] : NameOfId(geneId);
}

void AnnotationModel::SetGeneName(int geneId, std::string_view name) {
    if (geneId < 0 || name.empty()) return;
    const auto at = static_cast<size_t>(geneId);
    if (at >= geneNames.size()) geneNames.resize(std::max<size_t>(at + 1, idNames.size()));
    // The first name filed for a gene is kept.
    if (geneNames[at].empty()) geneNames[at].assign(name);
}

const std::string& AnnotationModel::TypeNameOf(short type) const {
    static const std::string kOther = "OOO";
    return type >= 0 && static_cast<size_t>(type) < typeNames.size() ? typeNames[static_cast<size_t>(type)] : kOther;
}

}  // namespace tallowby
