#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kiv {

// A 1-based table with a fixed capacity, as every table of the portal and the library is.
// The count is the number of entries in use; nothing is ever stored beyond the capacity, and
// every access outside 1..Count() is refused rather than read.
template <typename Entry, int Capacity>
class Table {
public:
    static constexpr int16_t capacity = Capacity;

    int16_t Count() const { return static_cast<int16_t>(entries_.size()); }
    bool IsFull() const { return Count() >= Capacity; }
    bool Contains(int index) const { return index >= 1 && index <= Count(); }

    // Throws std::out_of_range outside 1..Count(); use Find where the index comes from a file.
    Entry& operator[](int index) { return entries_.at(static_cast<size_t>(index - 1)); }
    const Entry& operator[](int index) const { return entries_.at(static_cast<size_t>(index - 1)); }

    const Entry* Find(int index) const { return Contains(index) ? &entries_[index - 1] : nullptr; }
    Entry* Find(int index) { return Contains(index) ? &entries_[index - 1] : nullptr; }

    // Appends and returns the new last entry. Callers check IsFull() first and report the
    // table's own message; appending to a full table is a programming error.
    Entry& Append(Entry entry = Entry{}) {
        if (IsFull()) throw std::length_error("table is full");
        entries_.push_back(std::move(entry));
        return entries_.back();
    }

    void RemoveLast() { entries_.pop_back(); }
    void Clear() { entries_.clear(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Table&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace kiv
