#pragma once

#include <cstddef>

namespace kiv {

// Limits against hostile input, checked before anything is decoded.
constexpr size_t MaxIconBytes = 1024 * 1024;
constexpr int MaxIconSide = 1024;

}  // namespace kiv
