#pragma once
// A map from gene or transcript ids to values, for ids handed out densely from 0: a slot per id in
// one vector, instead of a tree node per entry. It reads like the std::map it replaces (find, [],
// iteration in id order over the entries made), but a chromosome's tens of thousands of entries
// take no allocation of their own, are found without a search, and go without walking a tree.
// Unlike a tree's, a value moves when the map gains a slot: a reference to it is good until the
// next [] with a new id.
//
// Use: IdMap<std::vector<StructurePart>> parts; parts[id].push_back(part);
//      for (auto& [id, list] : parts) ...;  auto found = parts.find(id); if (found != parts.end()) ...

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tallowby {

template <typename T>
class IdMap {
public:
    using value_type = std::pair<const int, T>;

    template <typename Map, typename Value>
    class Walker {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IdMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Walker() = default;
        Walker(Map* map, size_t at) : map_(map), at_(at) { SkipAbsent(); }
        reference operator*() const { return map_->slots_[at_]; }
        pointer operator->() const { return &map_->slots_[at_]; }
        Walker& operator++() {
            ++at_;
            SkipAbsent();
            return *this;
        }
        Walker operator++(int) {
            Walker before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Walker& other) const { return at_ == other.at_; }

    private:
        void SkipAbsent() {
            while (at_ < map_->slots_.size() && !map_->present_[at_]) ++at_;
        }
        Map* map_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = Walker<IdMap, value_type>;
    using const_iterator = Walker<const IdMap, const value_type>;

    IdMap() = default;
    IdMap(const IdMap& other) { CopyFrom(other); }
    IdMap& operator=(const IdMap& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    IdMap(IdMap&&) noexcept = default;
    IdMap& operator=(IdMap&&) noexcept = default;
    ~IdMap() = default;

    // The entry of id, made (with an empty value) when there is none. Ids below 0 have no slot.
    T& operator[](int id) {
        if (id < 0) throw std::out_of_range("IdMap: negative id");
        const auto at = static_cast<size_t>(id);
        if (slots_.size() <= at) {
            while (slots_.size() <= at) slots_.emplace_back(static_cast<int>(slots_.size()), T{});
            present_.resize(slots_.size(), false);
        }
        if (!present_[at]) {
            present_[at] = true;
            ++count_;
        }
        return slots_[at].second;
    }

    iterator find(int id) { return Has(id) ? iterator(this, static_cast<size_t>(id)) : end(); }
    const_iterator find(int id) const { return Has(id) ? const_iterator(this, static_cast<size_t>(id)) : end(); }
    [[nodiscard]] size_t count(int id) const { return Has(id) ? 1 : 0; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, slots_.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }

    [[nodiscard]] size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    void clear() {
        slots_.clear();
        present_.clear();
        count_ = 0;
    }

private:
    bool Has(int id) const {
        return id >= 0 && static_cast<size_t>(id) < slots_.size() && present_[static_cast<size_t>(id)];
    }
    void CopyFrom(const IdMap& other) {
        slots_.reserve(other.slots_.size());
        for (const value_type& slot : other.slots_) slots_.emplace_back(slot.first, slot.second);
        present_ = other.present_;
        count_ = other.count_;
    }

    // Slot i holds id i; present_ says which entries were made.
    std::vector<value_type> slots_;
    std::vector<bool> present_;
    size_t count_ = 0;

    friend class Walker<IdMap, value_type>;
    friend class Walker<const IdMap, const value_type>;
};

}  // namespace tallowby
