/*
 * Turns a reference found in a page into an absolute http or https address. Both strings are first
 * cleaned the way a browser cleans them, then split into parts by SplitAddress. Resolve combines
 * the parts, using Merge for relative paths and RemoveDotSegments on each path it builds, and
 * JoinAddress puts the result back together. Nothing is returned when either string cannot be
 * split, when the base has no scheme, or when the result is not http or https with a non-empty
 * host.
 */
#include "icons/UrlResolver.h"

#include "base/AddressParts.h"

namespace kiv {
namespace {

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
    std::string output;
    while (!input.empty()) {
        // Traced on "/a/b/../c": "/a" and then "/b" move to the output, "/../" cuts the output
        // back to "/a", and "/c" follows, giving "/a/c".
        if (input.substr(0, 3) == "../") input.remove_prefix(3);
        else if (input.substr(0, 2) == "./") input.remove_prefix(2);
        else if (input.substr(0, 3) == "/./") input.remove_prefix(2);
        else if (input == "/.") input = "/";
        else if (input.substr(0, 4) == "/../" || input == "/..") {
            // A bare "/.." becomes "/" so the path keeps its trailing slash; "/a/.." ends as "/".
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            const size_t lastSlash = output.rfind('/');
            // With no slash left in the output, the whole output is erased.
            output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
        } else if (input == "." || input == "..") input = {};
        else {
            // The search starts at 1 so a leading slash moves out together with its segment.
            const size_t next = input.find('/', 1);
            output += input.substr(0, next);
            input = next == std::string_view::npos ? std::string_view() : input.substr(next);
        }
    }
    return output;
}

// RFC 3986, 5.2.3.
std::string Merge(const AddressParts& base, const std::string& referencePath) {
    if (base.authority && base.path.empty()) return "/" + referencePath;
    const size_t lastSlash = base.path.rfind('/');
    // Keeps the base path up to and including its last slash: base "/a/b" with "c" gives "/a/c". A
    // base path with no slash gives the reference alone.
    return (lastSlash == std::string::npos ? std::string() : base.path.substr(0, lastSlash + 1)) + referencePath;
}

// RFC 3986, 5.2.2 (strict: a reference with a scheme is taken whole).
AddressParts Resolve(const AddressParts& base, const AddressParts& reference) {
    if (reference.scheme) {
        AddressParts target = reference;
        target.path = RemoveDotSegments(reference.path);
        return target;
    }
    // A reference without an authority starts from the whole base, so the base's host, path and
    // query stay unless they are replaced below.
    AddressParts target = reference.authority ? reference : base;  // the authority with its parts
    target.scheme = base.scheme;
    target.fragment = reference.fragment;
    if (reference.authority) {
        target.path = RemoveDotSegments(reference.path);
        return target;
    }
    // An empty path, as in "?q" or "#f", keeps the base path. It takes the reference's query when
    // it has one and the base's otherwise.
    if (reference.path.empty()) {
        target.query = reference.query ? reference.query : base.query;
        return target;
    }
    target.path = RemoveDotSegments(reference.path[0] == '/' ? reference.path : Merge(base, reference.path));
    target.query = reference.query;
    return target;
}

// What a browser does to an address typed into an attribute before reading it.
std::string Cleaned(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    // Each remaining byte from 0x7F up and each space or control is written as % and two uppercase
    // hex digits, so a space becomes "%20" and the UTF-8 bytes C3 A9 become "%C3%A9".
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string cleaned;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line breaks inside the text are dropped, not encoded.
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (byte <= ' ' || byte >= 0x7F) {
            cleaned += '%';
            cleaned += Hex[byte >> 4];
            cleaned += Hex[byte & 15];
        } else {
            cleaned += c;
        }
    }
    return cleaned;
}

}  // namespace

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
    const std::optional<AddressParts> baseParts = SplitAddress(Cleaned(base));
    const std::optional<AddressParts> referenceParts = SplitAddress(Cleaned(reference));
    // Only the base needs a scheme; a relative reference takes its scheme from the base.
    if (!baseParts || !baseParts->scheme || !referenceParts) return std::nullopt;
    const AddressParts target = Resolve(*baseParts, *referenceParts);
    // The check runs after resolving, so a javascript: reference and a relative reference against
    // a file: base are both refused.
    if ((target.scheme != "http" && target.scheme != "https") || !target.authority || target.host.empty())
        return std::nullopt;
    return JoinAddress(target);
}

}  // namespace kiv
