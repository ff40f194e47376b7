/*
 * Keeps a set of distinct (head, tail) pairs of int lists in an open-addressed hash table with
 * linear probing. The lists are copied back to back into one shared store, and each slot keeps the
 * hash, an offset into the store and the two lengths. Insert tells whether the pair was new, and
 * Grow keeps the table at most half full.
 */
#include "align/ResolutionStates.h"

#include <algorithm>

namespace tallowby {

namespace {

// The value is folded in, then multiplied and xor-shifted, so the low bits used by the mask depend
// on every input bit.
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    hash *= 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 33);
}

// The lists' lengths go into the hash, so that moving a position from one list to the other
// changes it.
uint64_t HashOf(const std::vector<int>& head, const std::vector<int>& tail) {
    uint64_t hash = Mix(head.size(), tail.size());
    // Each int is mixed as its 32-bit unsigned pattern, so -1 enters as 4294967295.
    for (int value : head) hash = Mix(hash, static_cast<uint32_t>(value));
    for (int value : tail) hash = Mix(hash, static_cast<uint32_t>(value));
    return hash;
}

}  // namespace

bool ResolutionStates::Holds(const Slot& slot, uint64_t hash, const std::vector<int>& head,
                             const std::vector<int>& tail) const {
    // Hash and lengths are compared first, and the stored ints only when those agree.
    if (slot.hash != hash || slot.headSize != head.size() || slot.tailSize != tail.size()) return false;
    const int* stored = store_.data() + slot.offset;
    return std::equal(head.begin(), head.end(), stored) && std::equal(tail.begin(), tail.end(), stored + head.size());
}

bool ResolutionStates::Insert(const std::vector<int>& head, const std::vector<int>& tail) {
    // Growing before probing leaves free slots, so every probe ends. The first Insert grows the
    // empty table to 64.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t hash = HashOf(head, tail);
    const size_t mask = slots_.size() - 1;
    // Table sizes are 64 doubled, always a power of two, so the mask wraps the probe.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.used) {
            if (Holds(slot, hash, head, tail)) return false;
            continue;
        }
        // The offset is the store's size before this pair's ints are appended.
        slot = {hash, static_cast<uint32_t>(store_.size()), static_cast<uint32_t>(head.size()),
                static_cast<uint32_t>(tail.size()), true};
        store_.insert(store_.end(), head.begin(), head.end());
        store_.insert(store_.end(), tail.begin(), tail.end());
        ++used_;
        return true;
    }
}

void ResolutionStates::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.used) continue;
        // The stored hash is reused, and the store does not move, so each slot's offset stays
        // valid.
        size_t at = slot.hash & mask;
        while (slots_[at].used) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace tallowby
