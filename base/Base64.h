#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// Base64 with the standard alphabet and "=" padding, as data URIs carry it.
std::string EncodeBase64(std::string_view bytes);

// Blanks and line breaks are skipped (bookmark files and hand-written pages wrap long data);
// any other character outside the alphabet, misplaced padding or a dangling last character
// gives nothing. Missing padding at the end is accepted.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace kiv
