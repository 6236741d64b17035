#pragma once

#include <string>

namespace kiv {

// "1 link", "0 links", "2 links".
inline std::string CountText(int n, const std::string& singular, const std::string& plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

}  // namespace kiv
