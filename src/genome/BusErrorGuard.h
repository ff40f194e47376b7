#pragma once
// Keeps a file that is cut shorter while it is read through a mapping from ending the program.
//
// Touching a mapped page that the file no longer holds (another program truncated or overwrote it
// meanwhile: `cp new.gtf x.gtf`, a download into the same name) raises SIGBUS, which ends the
// process, where read() would simply have ended early. Checking the file's size before mapping a
// window does not help: the cut comes while the window is being read. So while a range is guarded,
// a bus error inside it puts zero-filled pages in place of the rest of the range and marks it cut;
// its reader then fails as on a read error, and nothing it read is used. A bus error anywhere else
// goes on to whatever handled it before (by default the end of the program, as without this).
//
// A range belongs to the thread that guards it (a bus error is raised in the thread that touched
// the page); a thread guards at most a few ranges at once, and Guard refuses more.
//
// Use: GuardedRange guard; if (guard.Guard(address, length)) { ...read... if (guard.Cut()) ...fail }

#include <cstddef>

namespace tallowby {

class GuardedRange {
public:
    GuardedRange() = default;
    GuardedRange(const GuardedRange&) = delete;
    GuardedRange& operator=(const GuardedRange&) = delete;
    ~GuardedRange() { Release(); }

    // Guards [address, address + length), a mapping of whole pages, in place of any range guarded
    // before. False when it cannot be guarded: the range must then not be read.
    [[nodiscard]] bool Guard(const void* address, size_t length);
    // A bus error was answered in the range since it was guarded.
    [[nodiscard]] bool Cut() const;
    void Release();

private:
    int slot_ = -1;
};

}  // namespace tallowby
