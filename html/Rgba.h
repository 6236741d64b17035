#pragma once

#include <cstdint>
#include <vector>

namespace kiv {

// An image decoded: rows top to bottom, four bytes a pixel (red, green, blue, alpha), colours
// not multiplied by alpha.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace kiv
