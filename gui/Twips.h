#pragma once

#include <algorithm>
#include <cstdint>

namespace kiv {

// Window positions and sizes are kept in twips (1/1440 inch); the screen counts pixels at its
// logical dots per inch.
inline int TwipsToPixels(int64_t twips, double dotsPerInch) {
    const double pixels = static_cast<double>(twips) * dotsPerInch / 1440.0;
    // Stored values come from a file and may be anything: keep them where a window can be.
    return static_cast<int>(std::clamp(pixels, -1.0e6, 1.0e6) + (pixels < 0 ? -0.5 : 0.5));
}

inline int32_t PixelsToTwips(int pixels, double dotsPerInch) {
    return static_cast<int32_t>(static_cast<double>(pixels) * 1440.0 / dotsPerInch + (pixels < 0 ? -0.5 : 0.5));
}

}  // namespace kiv
