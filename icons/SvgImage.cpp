#include "icons/SvgImage.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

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
    GError* error = nullptr;
    const HandlePtr handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!handle) {
        const ErrorPtr owned(error);
        why = std::string("The SVG image cannot be read: ") + (error ? error->message : "unknown fault");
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
