/*
 * Builds PNG data URIs and takes image bytes back out of base64 data URIs. The header's scheme,
 * image type and base64 marker are checked before decoding what follows the first comma, and each
 * refusal puts its reason into why.
 */
#include "base/DataUri.h"

#include "base/Ascii.h"
#include "base/Base64.h"

namespace kiv {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsHtmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string PngDataUri(std::string_view png) { return "data:image/png;base64," + EncodeBase64(png); }

std::optional<std::string> ImageFromDataUri(std::string_view uri, std::string& why) {
    uri = Trimmed(uri);
    const size_t comma = uri.find(',');
    // Lowercased, so "DATA:Image/PNG;BASE64" passes the checks below; with no comma the header is
    // the whole text.
    const std::string header = ToLowerAscii(std::string(uri.substr(0, comma)));
    if (comma == std::string_view::npos || header.rfind("data:", 0) != 0) {
        why = "Not a data URI";
        return std::nullopt;
    }
    // With no ';' the length npos - 5 still reaches the end of the header: "data:image/png" gives
    // "image/png".
    const std::string_view type = Trimmed(std::string_view(header).substr(5, header.find(';') - 5));
    if (type.rfind("image/", 0) != 0) {
        why = "The data URI holds no image (its type is \"" + std::string(type) + "\")";
        return std::nullopt;
    }
    if (header.size() < 7 || header.compare(header.size() - 7, 7, ";base64") != 0) {
        why = "The data URI is not in base64";
        return std::nullopt;
    }
    auto bytes = DecodeBase64(uri.substr(comma + 1));
    if (!bytes) why = "The data URI's base64 is damaged";
    return bytes;
}

}  // namespace kiv
