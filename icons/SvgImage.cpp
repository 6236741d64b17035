#include "icons/SvgImage.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "base/Ascii.h"

namespace kiv {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
}

// Drops the text up to and including the end marker; false when there is none.
bool SkipPast(std::string_view& text, std::string_view end) {
    const size_t at = text.find(end);
    if (at == std::string_view::npos) return false;
    text.remove_prefix(at + end.size());
    return true;
}

template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;
using ErrorPtr = std::unique_ptr<GError, Freer<GError, g_error_free>>;

void UnrefHandle(RsvgHandle* handle) { g_object_unref(handle); }
using HandlePtr = std::unique_ptr<RsvgHandle, Freer<RsvgHandle, UnrefHandle>>;

// Cairo keeps each pixel as one native 32-bit word, alpha in the top byte, colours premultiplied.
Rgba FromCairo(cairo_surface_t* surface, int size) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Rgba image{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            uint8_t* out = &image.pixels[(size_t(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const uint32_t premultiplied = pixel >> (16 - 8 * c) & 0xFF;
                out[c] = alpha ? uint8_t((premultiplied * 255 + alpha / 2) / alpha) : 0;
            }
            out[3] = uint8_t(alpha);
        }
    }
    return image;
}

// What drawing an SVG may cost. librsvg cannot be stopped once it draws, so the work is bounded
// before it starts: the count of elements, of filter primitives, and the parameters of those
// primitives whose cost grows with them. Icons use a few shapes and at most a shadow or a blur;
// these bounds leave them room many times over.
constexpr size_t MaxSvgElements = 4000;
constexpr size_t MaxSvgFilterPrimitives = 16;
constexpr size_t MaxSvgFilterUses = 32;     // each shape drawn through a filter runs all its steps
constexpr size_t MaxSvgReuses = 256;        // <use> draws again what it names, and may name a <use>
constexpr double MaxTurbulenceOctaves = 8;  // each octave is one more noise pass over the region
// Each pixel weighs order × order neighbours, and librsvg 2.54 aborts the whole program on an
// order of 50 or more.
constexpr double MaxConvolveOrder = 7;
constexpr double MaxMorphologyRadius = 64;  // each pixel looks at (2 × radius + 1)² neighbours
constexpr double MaxBlurDeviation = 256;

// The largest number (by magnitude) in the values the attribute `name` has in the tag that
// starts at `tag`, up to its ">": values such as "3 3" or "1e3,2" count by their largest part,
// and a value that is no number at all counts as none.
double LargestNumberOf(std::string_view tag, std::string_view name) {
    tag = tag.substr(0, tag.find('>'));
    double largest = 0;
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsHtmlSpace(tag[at - 1])) continue;
        size_t value = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (value == std::string_view::npos || tag[value] != '=') continue;
        value = tag.find_first_not_of(" \t\r\n", value + 1);
        if (value == std::string_view::npos) break;
        const bool quoted = tag[value] == '"' || tag[value] == '\'';
        const size_t end = quoted ? tag.find(tag[value], value + 1) : tag.find_first_of(" \t\r\n/", value);
        if (quoted) ++value;
        std::string text(tag.substr(value, end == std::string_view::npos ? end : end - value));
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream numbers(text);
        for (std::string word; numbers >> word;) {
            const double number = std::fabs(std::strtod(word.c_str(), nullptr));
            largest = std::isnan(number) ? HUGE_VAL : std::max(largest, number);
        }
    }
    return largest;
}

// How often `word` stands in the text as an attribute or style property ("filter=", "filter:").
size_t PropertyCount(std::string_view text, std::string_view word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) {
        const size_t next = text.find_first_not_of(" \t\r\n", at + word.size());
        if (at > 0 &&
            (IsHtmlSpace(text[at - 1]) || text[at - 1] == ';' || text[at - 1] == '"' || text[at - 1] == '\'') &&
            next != std::string_view::npos && (text[next] == '=' || text[next] == ':'))
            ++count;
    }
    return count;
}

bool WithinDrawingBudget(std::string_view svg, std::string& why) {
    if (PropertyCount(svg, "filter") > MaxSvgFilterUses) {
        why = "The SVG image draws more than " + std::to_string(MaxSvgFilterUses) + " shapes through filters";
        return false;
    }
    size_t elements = 0, primitives = 0, reuses = 0;
    for (size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        const std::string_view tag = svg.substr(at + 1);
        if (tag.empty() || !IsAsciiLetter(tag[0])) continue;
        if (++elements > MaxSvgElements) {
            why =
                "The SVG image has more than " + std::to_string(MaxSvgElements) + " elements, more than an icon needs";
            return false;
        }
        const std::string_view name = tag.substr(tag.find(':') < tag.find_first_of(" \t\n/>") ? tag.find(':') + 1 : 0);
        if (StartsWith(name, "use") && ++reuses > MaxSvgReuses) {
            why = "The SVG image repeats its parts more than " + std::to_string(MaxSvgReuses) + " times";
            return false;
        }
        if (!StartsWith(name, "fe")) continue;
        if (++primitives > MaxSvgFilterPrimitives) {
            why = "The SVG image has more than " + std::to_string(MaxSvgFilterPrimitives) + " filter steps";
            return false;
        }
        const struct {
            std::string_view element, attribute;
            double limit;
        } costly[] = {{"feTurbulence", "numOctaves", MaxTurbulenceOctaves},
                      {"feConvolveMatrix", "order", MaxConvolveOrder},
                      {"feMorphology", "radius", MaxMorphologyRadius},
                      {"feGaussianBlur", "stdDeviation", MaxBlurDeviation},
                      {"feDropShadow", "stdDeviation", MaxBlurDeviation}};
        for (const auto& [element, attribute, limit] : costly) {
            if (!StartsWith(name, element) || LargestNumberOf(name, attribute) <= limit) continue;
            why = "The SVG image asks " + std::string(element) + " for a " + std::string(attribute) +
                  " beyond what an icon can take";
            return false;
        }
    }
    return true;
}

}  // namespace

bool LooksLikeSvg(std::string_view text) {
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    for (;;) {
        SkipBlanks(text);
        if (StartsWith(text, "<?")) {
            if (!SkipPast(text, "?>")) return false;
        } else if (StartsWith(text, "<!--")) {
            if (!SkipPast(text, "-->")) return false;
        } else if (StartsWith(text, "<!")) {
            // A doctype, perhaps with declarations of its own in brackets.
            const size_t bracket = text.find('['), close = text.find('>');
            if (!SkipPast(text, bracket < close ? "]>" : ">")) return false;
        } else {
            return StartsWith(text, "<svg") && text.size() > 4 &&
                   (IsHtmlSpace(text[4]) || text[4] == '>' || text[4] == '/');
        }
    }
}

std::optional<Rgba> RasterizeSvg(std::string_view bytes, int size, std::string& why) {
    if (!WithinDrawingBudget(bytes, why)) return std::nullopt;
    GError* error = nullptr;
    const HandlePtr handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!handle) {
        const ErrorPtr owned(error);
        why = std::string("The SVG image cannot be read: ") + (error ? error->message : "unknown fault");
        return std::nullopt;
    }
    // The drawing is made at the size asked whatever the document declares; a declared size
    // beyond any icon's is refused as the pictures of other formats are.
    double width = 0, height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) &&
        !(width <= MaxIconSide && height <= MaxIconSide)) {
        why = "The SVG image declares " + std::to_string(int64_t(std::min(width, 1e15))) + "×" +
              std::to_string(int64_t(std::min(height, 1e15))) + " pixels, more than an icon may have (" +
              std::to_string(MaxIconSide) + "×" + std::to_string(MaxIconSide) + ")";
        return std::nullopt;
    }
    const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    const CairoPtr cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(size), double(size)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
        const ErrorPtr owned(error);
        why = std::string("The SVG image cannot be drawn: ") + (error ? error->message : "unknown fault");
        return std::nullopt;
    }
    return FromCairo(surface.get(), size);
}

}  // namespace kiv
