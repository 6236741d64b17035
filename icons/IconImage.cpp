/*
 * The way in for icon bytes. DecodeIcon checks the limits and picks a raster, ICO or SVG decoder
 * from the content. IconPng scales the result into a square, refuses a picture that is wholly
 * clear and encodes it as PNG. IconPngKeepingFit returns the input bytes unchanged when they are
 * already a fitting PNG.
 */
#include "icons/IconImage.h"

#include "html/PngWriter.h"
#include "icons/IcoFile.h"
#include "icons/IconScale.h"
#include "icons/KeptPng.h"
#include "icons/RasterImage.h"
#include "icons/SvgImage.h"

namespace kiv {

std::optional<Rgba> DecodeIcon(std::string_view bytes, int wantedSize, std::string& why) {
    if (wantedSize <= 0 || wantedSize > MaxIconSide) {
        why = "An icon is made from 1 to " + std::to_string(MaxIconSide) + " pixels wide, not " +
              std::to_string(wantedSize);
        return std::nullopt;
    }
    if (bytes.empty()) {
        why = "The icon is empty";
        return std::nullopt;
    }
    if (bytes.size() > MaxIconBytes) {
        why = "The icon is larger than 1 MB";
        return std::nullopt;
    }
    // Raster formats are tested first, so bytes that begin as PNG are never tried as ICO. Only ICO
    // and SVG see wantedSize; rasters are scaled later.
    if (RasterFormatOf(bytes)) return DecodeRaster(bytes, why);
    if (LooksLikeIco(bytes)) return DecodeIco(bytes, wantedSize, why);
    if (LooksLikeSvg(bytes)) return RasterizeSvg(bytes, wantedSize, why);
    why = "Not an image: neither PNG, GIF, JPEG, BMP, ICO nor SVG";
    return std::nullopt;
}

namespace {

bool DrawsSomething(const Rgba& image, std::string& why) {
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        if (image.pixels[alpha] != 0) return true;
    why = "The icon draws nothing: every pixel of it is clear";
    return false;
}

}  // namespace

std::optional<std::string> IconPng(std::string_view bytes, int size, std::string& why) {
    const auto image = DecodeIcon(bytes, size, why);
    if (!image) return std::nullopt;
    const Rgba scaled = ScaleTo(*image, size);
    // The clear test comes after scaling, so faint pixels that round to an alpha of zero at this
    // size count as clear.
    if (!DrawsSomething(scaled, why)) return std::nullopt;
    std::string png = EncodePng(scaled);
    // An empty result from EncodePng is taken as failure.
    if (png.empty()) {
        why = "The icon could not be written as PNG";
        return std::nullopt;
    }
    return png;
}

std::optional<std::string> IconPngKeepingFit(std::string_view bytes, int size, std::string& why) {
    // Decoded all the same, so that what is kept is a picture the page can show; what does not
    // decode is left to IconPng to refuse, with its reason.
    const auto pixels = KeepablePngPixels(bytes, size);
    if (!pixels) return IconPng(bytes, size, why);
    // A kept PNG is still refused when every pixel is clear, as IconPng would refuse it.
    if (!DrawsSomething(*pixels, why)) return std::nullopt;
    return std::string(bytes);
}

}  // namespace kiv
