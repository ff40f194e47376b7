#pragma once
// A result file written whole or not at all whose parts are made in another order than they stand
// in it. Text is appended to the section of a key as it is made and kept in a spill file beside the
// target ("<path>.part-<pid>.spill"), so that memory holds none of it; Finish writes a head and then
// every section in byte order of the keys under the part name ("<path>.part-<pid>"), flushed to
// disk, and MoveIntoPlace gives it the final name. A section begun again replaces the earlier one.
// Whatever is left when the value goes (a failure, a cancelled run) is removed: the final name
// never holds a part of the file.
//
// Use: SectionedFile table(path);
//      if (!table.Open()) fail;  table.Begin("chr2"); table.Append(line); ...  table.Begin("chr1"); ...
//      if (!table.Finish(header) || !table.MoveIntoPlace()) ReportWriteFailure(table.Path());

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tallowby {

class SectionedFile {
public:
    explicit SectionedFile(std::string path);
    ~SectionedFile();
    SectionedFile(const SectionedFile&) = delete;
    SectionedFile& operator=(const SectionedFile&) = delete;

    const std::string& Path() const { return path_; }

    // Creates the spill file (removing what killed runs left beside the target). False when it
    // cannot be made; errno tells why.
    [[nodiscard]] bool Open();
    // The text appended next belongs to the key's section.
    void Begin(const std::string& key);
    // False once any write failed (a full disk); the file is then not to be finished.
    bool Append(std::string_view text);
    // Writes head and the sections in key order under the part name, flushed and closed. False when
    // a write failed.
    [[nodiscard]] bool Finish(std::string_view head);
    // Renames the finished part onto the path. False (and nothing in place) when it fails.
    [[nodiscard]] bool MoveIntoPlace();

private:
    void CloseSection();
    void RemoveParts();

    std::string path_, partPath_, spillPath_;
    std::FILE* spill_ = nullptr;
    std::map<std::string, std::pair<uint64_t, uint64_t>> sections_;  // key -> [begin, end) in the spill
    std::string key_;
    uint64_t sectionStart_ = 0, written_ = 0;
    bool open_ = false;  // a section is being appended to
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace tallowby
