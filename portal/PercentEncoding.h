#pragma once

#include <string>

namespace kiv {

// Appends a byte that an address cannot carry as it is: "%" and its two hexadecimal digits,
// in upper case.
inline void AppendPercentEncoded(std::string& out, char c) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
}

}  // namespace kiv
