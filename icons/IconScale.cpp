/*
 * Fits an RGBA image into a size×size square, keeping its proportions. The colours are multiplied
 * by alpha into float planes, then resampled first along rows and then along columns from tap
 * tables for each axis: area averaging when shrinking, bilinear when enlarging. Finally the
 * colours are divided by alpha again, turned back into bytes and centred, with the margins left
 * clear.
 */
#include "icons/IconScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv {
namespace {

struct Tap {
    int source;
    float weight;
};
// For each target position along one axis, the source positions it draws on and their weights.
using AxisTaps = std::vector<std::vector<Tap>>;

// Each target pixel covers scale source pixels, and the weights are the covered fractions divided
// by scale, so they sum to 1. From 3 to 2, scale 1.5: target 0 takes source 0 at 2/3 and source 1
// at 1/3.
AxisTaps AreaTaps(int sourceLength, int targetLength) {
    const double scale = double(sourceLength) / targetLength;
    AxisTaps taps(targetLength);
    for (int t = 0; t < targetLength; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        // s < to leaves out a source pixel the span only touches at its edge; covered > 0 drops
        // overlaps that rounding leaves zero-wide.
        for (int s = int(from); s < sourceLength && s < to; ++s) {
            const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
            if (covered > 0) taps[t].push_back({s, float(covered / scale)});
        }
    }
    return taps;
}

AxisTaps BilinearTaps(int sourceLength, int targetLength) {
    AxisTaps taps(targetLength);
    for (int t = 0; t < targetLength; ++t) {
        // The pixel centres are aligned and then clamped to the edge. From 2 to 4: t=0 gives
        // −0.25, clamped to 0; t=1 gives 0.25, so source 0 at 0.75 and source 1 at 0.25; t=3
        // clamps to 1 and has a single tap.
        const double at = std::clamp((t + 0.5) * sourceLength / targetLength - 0.5, 0.0, double(sourceLength - 1));
        const int first = int(at);
        const float share = float(at - first);
        taps[t].push_back({first, 1 - share});
        if (first + 1 < sourceLength) taps[t].push_back({first + 1, share});
    }
    return taps;
}

// Equal lengths take the bilinear path, where each target copies its own source pixel at weight 1,
// next to a tap of weight zero.
AxisTaps TapsFor(int sourceLength, int targetLength) {
    return targetLength < sourceLength ? AreaTaps(sourceLength, targetLength)
                                       : BilinearTaps(sourceLength, targetLength);
}

// Four floats a pixel, colours multiplied by alpha.
struct Plane {
    int width, height;
    std::vector<float> values;
    float* At(int x, int y) { return &values[(size_t(y) * width + x) * 4]; }
};

// With alpha multiplied in, a clear pixel adds no hidden colour when neighbours are averaged.
// Alpha stays 0 to 255 and colours are scaled by alpha/255.
Plane Premultiplied(const Rgba& image) {
    Plane plane{image.width, image.height, std::vector<float>(image.pixels.size())};
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const float alpha = image.pixels[i + 3];
        for (int c = 0; c < 3; ++c) plane.values[i + c] = image.pixels[i + c] * alpha / 255;
        plane.values[i + 3] = alpha;
    }
    return plane;
}

Plane ResampleRows(Plane& source, int width) {
    const AxisTaps taps = TapsFor(source.width, width);
    Plane target{width, source.height, std::vector<float>(size_t(width) * source.height * 4)};
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            for (const Tap& tap : taps[x])
                for (int c = 0; c < 4; ++c) target.At(x, y)[c] += source.At(tap.source, y)[c] * tap.weight;
    return target;
}

// The tap loop sits outside the x loop, so each source row is read in order.
Plane ResampleColumns(Plane& source, int height) {
    const AxisTaps taps = TapsFor(source.height, height);
    Plane target{source.width, height, std::vector<float>(size_t(source.width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (const Tap& tap : taps[y])
            for (int x = 0; x < source.width; ++x)
                for (int c = 0; c < 4; ++c) target.At(x, y)[c] += source.At(x, tap.source)[c] * tap.weight;
    return target;
}

// Rounds to nearest and clamps, since float sums may stray slightly past 0 to 255.
uint8_t ToByte(float value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

Rgba ScaleTo(const Rgba& image, int size) {
    Rgba square{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    // An image without pixels gives a wholly clear square.
    if (image.width <= 0 || image.height <= 0) return square;
    // The longer side takes size and the shorter is scaled in proportion, never below 1: 64×16 at
    // size 32 becomes 32×8.
    const int width =
        image.width >= image.height ? size : std::max(1, int(std::lround(double(size) * image.width / image.height)));
    const int height =
        image.height >= image.width ? size : std::max(1, int(std::lround(double(size) * image.height / image.width)));
    Plane premultiplied = Premultiplied(image);
    Plane rows = ResampleRows(premultiplied, width);
    Plane scaled = ResampleColumns(rows, height);
    // Halving rounds down, so an odd leftover goes to the right or bottom: width 7 in 32 leaves 12
    // on the left and 13 on the right.
    const int left = (size - width) / 2, top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float* in = scaled.At(x, y);
            uint8_t* out = &square.pixels[(size_t(y + top) * size + x + left) * 4];
            const uint8_t alpha = ToByte(in[3]);
            // Pixels whose alpha rounds to zero stay all zero. Otherwise in[3] is at least 0.5,
            // and dividing by the unrounded alpha undoes the earlier multiplication.
            if (alpha == 0) continue;
            for (int c = 0; c < 3; ++c) out[c] = ToByte(in[c] * 255 / in[3]);
            out[3] = alpha;
        }
    }
    return square;
}

}  // namespace kiv
