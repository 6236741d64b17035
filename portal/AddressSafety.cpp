/*
 * Checks addresses that go into the page's links. It spots javascript: and data: schemes the way a
 * browser reads them, words the notice when such links are left out of another program's file, and
 * percent-encodes double quotes for attribute output.
 */
#include "portal/AddressSafety.h"

#include "base/Ascii.h"
#include "portal/PercentEncoding.h"

namespace kiv {

bool IsScriptOrDataAddress(std::string_view url) {
    while (!url.empty() && static_cast<unsigned char>(url.front()) <= ' ') url.remove_prefix(1);
    std::string scheme;
    for (const char c : url) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c == ':') break;
        scheme += LowerAscii(c);
        // A scheme longer than ten letters cannot be either of the two, so the scan stops early
        // instead of walking a long address.
        if (scheme.size() > 10) return false;
    }
    return scheme == "javascript" || scheme == "data";
}

std::string ScriptAddressesLeftOut(int count, std::string_view fileName) {
    const std::string links = count == 1 ? "1 link was" : std::to_string(count) + " links were";
    const std::string file = fileName.empty() ? "the file" : std::string(fileName);
    return links + " left out of " + file +
           ": a javascript: or data: address runs a script or shows what it carries on your page, "
           "and a file of another program should not bring one.";
}

std::string AddressInAttribute(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
        // Only the double quote changes, so a"b becomes a%22b.
        if (c == '"') AppendPercentEncoded(out, c);
        else out += c;
    }
    return out;
}

}  // namespace kiv
