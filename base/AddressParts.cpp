/*
 * Takes addresses apart in the order RFC 3986 reads them, writes them together again and answers
 * questions about their hosts. SplitAddress trims the text, removes the scheme, then the fragment,
 * then the query, splits an authority that follows "//" through SplitAuthority, and keeps the rest
 * as the path. AddressWithoutUser and SiteOf build on SplitAddress and return the input as given
 * when it cannot be split or names no host.
 */
#include "base/AddressParts.h"

#include <charconv>

#include "base/Ascii.h"

namespace kiv {
namespace {

bool IsSchemeCharacter(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// "scheme:" at the start: a letter, then letters, digits, "+", "-" or ".", before any of "/?#".
std::optional<std::string> TakeScheme(std::string_view& text) {
    const size_t colon = text.find(':');
    // With no colon, a colon at the start, or a first character that is no letter, there is no
    // scheme and the text stays untouched.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0])) return std::nullopt;
    // "/", "?" and "#" are no scheme characters, so a colon that follows any of them ("a/b:c") is
    // not read as a scheme.
    for (const char c : text.substr(0, colon))
        if (!IsSchemeCharacter(c)) return std::nullopt;
    std::string scheme = ToLowerAscii(std::string(text.substr(0, colon)));
    text.remove_prefix(colon + 1);
    return scheme;
}

bool IsUsableHost(std::string_view host) {
    for (const char c : host)
        if (IsBlankOrControl(c) || std::string_view("<>\"\\^|[]").find(c) != std::string_view::npos) return false;
    return true;
}

bool IsUsablePort(std::string_view port) {
    if (port.size() > 5) return false;
    for (const char c : port)
        if (!IsAsciiDigit(c)) return false;
    // At most five digits keep stoi in range; an empty port, as in "host:", is accepted.
    return port.empty() || std::stoi(std::string(port)) <= 65535;
}

// "[user@]host[:port]" into its parts; false when it cannot be read that way.
bool SplitAuthority(AddressParts& parts) {
    const std::string& authority = *parts.authority;
    // The last "@" splits, so "a@b@host" gives the user "a@b" and the host "host".
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) parts.userInfo = authority.substr(0, at);
    parts.hostAndPort = authority.substr(at == std::string::npos ? 0 : at + 1);
    std::string_view rest = parts.hostAndPort;
    std::string_view host;
    // A bracketed host must hold a colon and be followed by nothing or a port: "[::1]:8080" gives
    // host "::1" and port "8080".
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        if (host.find(':') == std::string_view::npos) return false;
    } else {
        host = rest.substr(0, rest.find(':'));
        rest.remove_prefix(host.size());
    }
    if (!rest.empty()) rest.remove_prefix(1);  // the ":" before the port
    if (!IsUsableHost(host) || !IsUsablePort(rest)) return false;
    parts.host = ToLowerAscii(std::string(host));
    parts.port = std::string(rest);
    return true;
}

}  // namespace

std::optional<AddressParts> SplitAddress(std::string_view address) {
    std::string_view text = Trimmed(address);
    AddressParts parts;
    parts.scheme = TakeScheme(text);
    // The fragment is cut before the query, so a "?" after "#" stays inside the fragment.
    if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const size_t question = text.find('?'); question != std::string_view::npos) {
        parts.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    if (text.starts_with("//")) {
        const size_t end = text.find('/', 2);
        // In "//a.example:8080/x" the slash after the authority is at 16, so the 14 characters
        // from 2 give "a.example:8080" and the path keeps "/x".
        parts.authority = std::string(text.substr(2, end == std::string_view::npos ? end : end - 2));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
        if (!SplitAuthority(parts)) return std::nullopt;
    }
    parts.path = std::string(text);
    return parts;
}

std::string SchemeOf(std::string_view address) {
    std::string_view text = Trimmed(address);
    return TakeScheme(text).value_or("");
}

std::string JoinAddress(const AddressParts& parts) {
    std::string address;
    if (parts.scheme) address += *parts.scheme + ":";
    if (parts.authority) address += "//" + *parts.authority;
    address += parts.path;
    if (parts.query) address += "?" + *parts.query;
    if (parts.fragment) address += "#" + *parts.fragment;
    return address;
}

std::string AddressWithoutUser(std::string_view address) {
    std::optional<AddressParts> parts = SplitAddress(address);
    // An address with no user comes back exactly as given, blanks included; only one with a user
    // is rebuilt, its authority cut to host and port.
    if (!parts || !parts->authority || parts->authority->find('@') == std::string::npos) return std::string(address);
    parts->authority = parts->hostAndPort;
    return JoinAddress(*parts);
}

bool ParseIpv4(std::string_view host, int (&numbers)[4]) {
    for (int k = 0; k < 4; ++k) {
        const char* end = host.data() + host.size();
        const auto [next, ec] = std::from_chars(host.data(), end, numbers[k]);
        if (ec != std::errc() || numbers[k] < 0 || numbers[k] > 255) return false;
        host.remove_prefix(size_t(next - host.data()));
        if (k < 3) {
            if (host.empty() || host[0] != '.') return false;
            host.remove_prefix(1);
        }
    }
    return host.empty();
}

bool IsLoopbackHost(std::string_view host) {
    int ip[4];
    return host == "localhost" || host == "::1" || (ParseIpv4(host, ip) && ip[0] == 127);
}

std::string SiteOf(std::string_view address) {
    const std::optional<AddressParts> parts = SplitAddress(address);
    if (!parts || !parts->scheme || !parts->authority) return std::string(address);
    std::string site = parts->HostInAddress();
    if (site.starts_with("www.")) site.erase(0, 4);
    return site;
}

}  // namespace kiv
