#pragma once

#include "html/Rgba.h"

namespace kiv {

// The image fitted into a square of size×size, its aspect kept and centred on transparency.
// Shrinking averages the area each new pixel covers; growing interpolates between the nearest
// four. Both weigh colours by their alpha, so transparent pixels lend no colour to the edges.
Rgba ScaleTo(const Rgba& image, int size);

}  // namespace kiv
