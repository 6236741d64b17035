#pragma once

#include <string>
#include <vector>

namespace kiv::testing {

// Copies of a good file as a crash or a careless edit leaves them: cut after every byte, and
// every byte replaced by each of the characters that matter to the readers.
inline std::vector<std::string> DamagedCopies(const std::string& good) {
    std::vector<std::string> copies;
    for (size_t size = 0; size < good.size(); ++size) copies.push_back(good.substr(0, size));
    for (size_t at = 0; at < good.size(); ++at) {
        for (char c : {'\0', '\n', '"', ',', '\xE9'}) {
            std::string bytes = good;
            bytes[at] = c;
            copies.push_back(std::move(bytes));
        }
    }
    return copies;
}

}  // namespace kiv::testing
