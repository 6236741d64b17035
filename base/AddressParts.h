#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// An address or a reference taken apart as RFC 3986 (appendix B) reads it, its authority split
// further into user, host and port. A part that is absent differs from one that is empty
// ("http://a.example" has an empty path; "mailto:me@a.example" has no authority).
struct AddressParts {
    std::optional<std::string> scheme;     // lower case, without its ":"
    std::optional<std::string> authority;  // as written, between "//" and the path
    std::string userInfo;                  // as written, before the last "@" of the authority
    std::string hostAndPort;               // as written, after it
    std::string host;                      // ASCII letters in lower case; IPv6 without its brackets
    std::string port;                      // the digits as written; empty when none are
    std::string path;
    std::optional<std::string> query, fragment;

    bool IsIpv6() const { return host.find(':') != std::string::npos; }
    // The host as an address writes it: an IPv6 address in brackets.
    std::string HostInAddress() const { return IsIpv6() ? "[" + host + "]" : host; }
};

// Blanks and control characters around the address are dropped, as browsers do. Gives nothing
// when the authority cannot be taken apart: an IPv6 address without its "]" or with anything but
// a port after it, a port that is not a number up to 65535, a host holding a blank, a control
// character or one of <>"\^|[]. Other bytes of a host (an IDN in UTF-8, %-escapes) stay as written.
std::optional<AddressParts> SplitAddress(std::string_view address);

// The scheme of an address in lower case ("https"), or "" when it has none.
std::string SchemeOf(std::string_view address);

// The parts written as one address again (RFC 3986, 5.3).
std::string JoinAddress(const AddressParts& parts);

// The address without "user@": a header or a message names a place, not a login.
std::string AddressWithoutUser(std::string_view address);

// The four numbers of a dotted IPv4 address ("192.168.0.1"), or false for any other host.
bool ParseIpv4(std::string_view host, int (&numbers)[4]);

// Whether a host (as SplitAddress gives it) is this machine: localhost, 127.0.0.0/8 or ::1.
bool IsLoopbackHost(std::string_view host);

// The site an address leads to: its host without "www." ("[2001:db8::1]" for an IPv6 host),
// ignoring user, port and letter case; the whole address as given when it names no host
// ("mailto:", a relative address, one that cannot be taken apart). Links to one site share one
// icon, kept under this name in the icon store.
std::string SiteOf(std::string_view address);

}  // namespace kiv
