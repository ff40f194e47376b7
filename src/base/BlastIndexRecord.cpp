/*
 * Writes, removes and reads the state record kept beside a BLAST genome index. A build first
 * writes "building". Once it has finished, it writes "complete" and the genome file's stat stamp.
 * ReadIndexState reads the first line and parses the stamp with ParseStamp. It then compares that
 * stamp with one taken now by StampOf, and from this tells apart an unrecorded, incomplete, stale
 * or complete index.
 */
#include "base/BlastIndexRecord.h"

#include "base/Text.h"
#include "base/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace tallowby {

namespace {

// The first line of the record; ReadIndexState treats any first line other than kComplete,
// "building" included, as an unfinished build.
const char* const kBuilding = "building";
const char* const kComplete = "complete";

// The genome file's size and modification time to the nanosecond; the defaulted equality compares
// all three fields.
struct FileStamp {
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// Uses st_mtim for the nanoseconds. On a failed stat it returns false and leaves stamp as it was.
bool StampOf(const std::string& path, FileStamp& stamp) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    stamp = {static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
             static_cast<long long>(status.st_mtim.tv_nsec)};
    return true;
}

// "size<TAB>N" and "modified<TAB>S.NNNNNNNNN" after the first line; false when either is missing.
bool ParseStamp(std::istream& in, FileStamp& stamp) {
    std::string key, value;
    bool size = false, modified = false;
    // Reads whitespace-separated key and value pairs to the end of the stream. Unknown keys are
    // skipped, and a repeated key overwrites the earlier value.
    while (in >> key >> value) {
        if (key == "size") {
            // Digits only, so no sign reaches stoll. A value too large for long long makes stoll
            // throw out_of_range, which ReadIndexState catches.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) return false;
            stamp.size = std::stoll(value);
            size = true;
        } else if (key == "modified") {
            const size_t dot = value.find('.');
            // Exactly nine fraction digits are required. "1765630000.123456789" gives seconds
            // 1765630000 and nanoseconds 123456789, while "1765630000.5" is rejected.
            if (dot == std::string::npos || value.size() - dot - 1 != 9) return false;
            const std::string seconds = value.substr(0, dot), fraction = value.substr(dot + 1);
            if (seconds.empty() || seconds.find_first_not_of("0123456789-") != std::string::npos ||
                fraction.find_first_not_of("0123456789") != std::string::npos)
                return false;
            stamp.seconds = std::stoll(seconds);
            stamp.nanoseconds = std::stoll(fraction);
            modified = true;
        }
    }
    return size && modified;
}

}  // namespace

std::string IndexRecordPath(const std::string& genomePath) { return genomePath + ".index-state"; }

bool RecordIndexBuilding(const std::string& genomePath) {
    // A building record needs no stamp, so it is written before the genome is checked at all.
    return WriteWholeFile(IndexRecordPath(genomePath), std::string(kBuilding) + "\n");
}

bool RecordIndexComplete(const std::string& genomePath) {
    FileStamp stamp;
    if (!StampOf(genomePath, stamp)) return false;
    // %09lld pads the nanoseconds to nine digits, so 5 ns is written as "000000005" and
    // ParseStamp's nine-digit rule reads it back.
    return WriteWholeFile(IndexRecordPath(genomePath), Format("%s\nsize\t%lld\nmodified\t%lld.%09lld\n", kComplete,
                                                              stamp.size, stamp.seconds, stamp.nanoseconds));
}

// The result of unlink is ignored, so removing a record that does not exist is not an error.
void RemoveIndexRecord(const std::string& genomePath) { ::unlink(IndexRecordPath(genomePath).c_str()); }

IndexState ReadIndexState(const std::string& genomePath) {
    const std::string record = IndexRecordPath(genomePath);
    struct stat status {};
    // Only a missing record means Unrecorded. Any other stat failure goes on to the read below,
    // which then fails and gives Incomplete.
    if (::stat(record.c_str(), &status) != 0 && errno == ENOENT) return IndexState::Unrecorded;
    std::ifstream file(record);
    std::string first;
    // An empty or unreadable record counts as Incomplete, like one whose first line is "building".
    if (!std::getline(file, first) || first != kComplete) return IndexState::Incomplete;
    FileStamp recorded, now;
    try {
        if (!ParseStamp(file, recorded)) return IndexState::Incomplete;
    } catch (const std::exception&) {  // a number out of range
        return IndexState::Incomplete;
    }
    // A genome that cannot be read is reported by the check of the genome itself.
    if (!StampOf(genomePath, now)) return IndexState::Complete;
    // Any difference in size or time, even a changed time alone, makes the index Stale.
    return recorded == now ? IndexState::Complete : IndexState::Stale;
}

}  // namespace tallowby
