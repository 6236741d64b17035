#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/Rgba.h"
#include "icons/IconLimits.h"

namespace kiv {

// Whether the text is an SVG document: after any XML declaration, comments and doctype, its
// first element is <svg>.
bool LooksLikeSvg(std::string_view bytes);

// The SVG drawn by librsvg into a transparent square of size×size pixels, its aspect kept.
// librsvg runs no script and, given no base file, loads nothing from outside the document; only
// the pixels leave here, so nothing of the document's text reaches the page. Refused before it
// is drawn when it declares a size beyond MaxIconSide or its drawing would cost more than an
// icon's can (thousands of elements, many filter steps or filtered shapes, costly filter settings).
std::optional<Rgba> RasterizeSvg(std::string_view bytes, int size, std::string& why);

}  // namespace kiv
