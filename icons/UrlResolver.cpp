#include "icons/UrlResolver.h"

#include "base/Ascii.h"

namespace kiv {
namespace {

// The five parts of RFC 3986's appendix B; a part that is absent differs from one that is empty.
struct UrlParts {
    std::optional<std::string> scheme, authority;
    std::string path;
    std::optional<std::string> query, fragment;
};

bool IsSchemeCharacter(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

UrlParts Split(std::string_view url) {
    UrlParts parts;
    const size_t colon = url.find(':');
    if (colon != std::string_view::npos && colon > 0 && IsAsciiLetter(url[0]) &&
        url.substr(0, colon).find_first_of("/?#") == std::string_view::npos) {
        bool valid = true;
        for (char c : url.substr(0, colon)) valid = valid && IsSchemeCharacter(c);
        if (valid) {
            parts.scheme = ToLowerAscii(std::string(url.substr(0, colon)));
            url.remove_prefix(colon + 1);
        }
    }
    if (const size_t hash = url.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(url.substr(hash + 1));
        url = url.substr(0, hash);
    }
    if (const size_t question = url.find('?'); question != std::string_view::npos) {
        parts.query = std::string(url.substr(question + 1));
        url = url.substr(0, question);
    }
    if (url.substr(0, 2) == "//") {
        const size_t end = url.find('/', 2);
        parts.authority = std::string(url.substr(2, end == std::string_view::npos ? end : end - 2));
        url = end == std::string_view::npos ? std::string_view() : url.substr(end);
    }
    parts.path = std::string(url);
    return parts;
}

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
    std::string output;
    while (!input.empty()) {
        if (input.substr(0, 3) == "../") input.remove_prefix(3);
        else if (input.substr(0, 2) == "./") input.remove_prefix(2);
        else if (input.substr(0, 3) == "/./") input.remove_prefix(2);
        else if (input == "/.") input = "/";
        else if (input.substr(0, 4) == "/../" || input == "/..") {
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            const size_t lastSlash = output.rfind('/');
            output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
        } else if (input == "." || input == "..") input = {};
        else {
            const size_t next = input.find('/', 1);
            output += input.substr(0, next);
            input = next == std::string_view::npos ? std::string_view() : input.substr(next);
        }
    }
    return output;
}

// RFC 3986, 5.2.3.
std::string Merge(const UrlParts& base, const std::string& referencePath) {
    if (base.authority && base.path.empty()) return "/" + referencePath;
    const size_t lastSlash = base.path.rfind('/');
    return (lastSlash == std::string::npos ? std::string() : base.path.substr(0, lastSlash + 1)) + referencePath;
}

// RFC 3986, 5.2.2 (strict: a reference with a scheme is taken whole).
UrlParts Resolve(const UrlParts& base, const UrlParts& reference) {
    UrlParts target;
    target.fragment = reference.fragment;
    if (reference.scheme) {
        target = reference;
        target.path = RemoveDotSegments(reference.path);
        return target;
    }
    target.scheme = base.scheme;
    if (reference.authority) {
        target.authority = reference.authority;
        target.path = RemoveDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.authority = base.authority;
    if (reference.path.empty()) {
        target.path = base.path;
        target.query = reference.query ? reference.query : base.query;
        return target;
    }
    target.path = RemoveDotSegments(reference.path[0] == '/' ? reference.path : Merge(base, reference.path));
    target.query = reference.query;
    return target;
}

// RFC 3986, 5.3.
std::string Recompose(const UrlParts& parts) {
    std::string url;
    if (parts.scheme) url += *parts.scheme + ":";
    if (parts.authority) url += "//" + *parts.authority;
    url += parts.path;
    if (parts.query) url += "?" + *parts.query;
    if (parts.fragment) url += "#" + *parts.fragment;
    return url;
}

// What a browser does to an address typed into an attribute before reading it.
std::string Cleaned(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string cleaned;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
    const UrlParts baseParts = Split(Cleaned(base));
    if (!baseParts.scheme) return std::nullopt;
    const UrlParts target = Resolve(baseParts, Split(Cleaned(reference)));
    if ((target.scheme != "http" && target.scheme != "https") || !target.authority || target.authority->empty())
        return std::nullopt;
    return Recompose(target);
}

}  // namespace kiv
