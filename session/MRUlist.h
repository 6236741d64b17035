#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kiv {

// Raised by MRUlist::Back on an empty list, with the program's own error number.
class MruEmptyError : public std::runtime_error {
public:
    static constexpr int32_t Number = -2147220504;  // &H800403E8
    MruEmptyError() : std::runtime_error("MRU list was empty") {}
};

// The four most recently used portal files; entry 1 is the oldest, the newest follows the
// other non-empty entries. No two entries are equal; letter case counts, as it does in file names.
class MRUlist {
public:
    void Initialize();
    std::string Back();                        // throws MruEmptyError on an empty list
    int16_t FindLast() const;                  // highest non-empty index, 0 when empty
    void Delete(const std::string& thisPage);  // exact match
    std::string List() const;                  // "1. path\r\n2. path\r\n"
    std::string Page(int k) const;             // "" outside 1..4
    int16_t Count() const { return 4; }
    void Add(const std::string& thisPage);

private:
    void RemoveAt(int k);
    std::array<std::string, 4> entries_;
};

}  // namespace kiv
