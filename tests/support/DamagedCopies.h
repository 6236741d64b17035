#pragma once

#include <string>
#include <vector>

namespace kiv::testing {

// Copies of a good file as a crash or a careless edit leaves them: cut after every byte, and
// every byte replaced by one of the characters that matter to the readers, in turn.
inline std::vector<std::string> DamagedCopies(const std::string& good) {
    constexpr char replacements[] = {'\0', '\n', '"', ',', '\xE9'};
    std::vector<std::string> copies;
    for (size_t size = 0; size < good.size(); ++size) copies.push_back(good.substr(0, size));
    for (size_t at = 0; at < good.size(); ++at) {
        std::string bytes = good;
        bytes[at] = replacements[at % sizeof replacements];
        copies.push_back(std::move(bytes));
    }
    return copies;
}

}  // namespace kiv::testing
