#pragma once
// The (head list, tail list) states the resolution of one read's hits has reached, as lists of
// positions in the read's hit list. Resolving a read with many conflicting hits reaches thousands of
// states, most of them several times; they are kept in one flat store with an open-addressing
// table, so remembering a state costs no allocation of its own and telling a revisit is one hash
// and one comparison.
//
// Use: ResolutionStates explored; if (!explored.Insert(head, tail)) return;   // reached before

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallowby {

class ResolutionStates {
public:
    // True when the state is new (it is then remembered); false for one reached before.
    bool Insert(const std::vector<int>& head, const std::vector<int>& tail);

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t offset = 0;  // where the state's head starts in store_
        uint32_t headSize = 0;
        uint32_t tailSize = 0;
        bool used = false;
    };
    bool Holds(const Slot& slot, uint64_t hash, const std::vector<int>& head, const std::vector<int>& tail) const;
    void Grow();

    std::vector<int> store_;  // every state's head, then its tail
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace tallowby
