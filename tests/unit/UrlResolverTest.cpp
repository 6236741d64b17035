/*
 * Checks ResolveUrl, which resolves a reference against a base address. It returns no value unless
 * the result is an http or https address with a host. One table covers general resolution, dot
 * segments, queries and fragments. The other covers the cleaning and the refusals the program adds
 * on top.
 */
#include <gtest/gtest.h>

#include "icons/UrlResolver.h"

namespace kiv {
namespace {

// A short name, so the tables read as either a value or None.
constexpr std::nullopt_t None = std::nullopt;

// Every reference resolves against one base that has a path, parameters and a query. Dot segments
// inside a result's query or fragment stay as they stand.
TEST(UrlResolver, ResolvesTheExamplesOfRfc3986) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        // 5.4.1, normal examples
        {"g:h", None},  // not http: kept nowhere
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        // 5.4.2, abnormal examples
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", None},  // strict: a scheme without a host
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(ResolveUrl("http://a/b/c/d;p?q", reference), expected) << reference;
}

// "//cdn..." takes the base's https scheme. An upper-case scheme is lowercased while the host
// keeps its case. A base with no path gains "/". Blanks and line breaks around a reference are
// dropped, a tab inside is removed, a blank becomes %20, and non-ASCII goes out as percent-encoded
// UTF-8. Other schemes, an empty host and a base that is not http are refused.
TEST(UrlResolver, KeepsOnlyHttpAddressesWithAHostAndCleansWhatBrowsersClean) {
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"https://www.site.example/news/", "//cdn.site.example/i.png", "https://cdn.site.example/i.png"},
        {"https://www.site.example/news/", "HTTP://Other.example/i.png", "http://Other.example/i.png"},
        {"https://www.site.example", "favicon.ico", "https://www.site.example/favicon.ico"},
        {"https://www.site.example/a/", " \n/fav ic\ton.ico\r\n ", "https://www.site.example/fav%20icon.ico"},
        {"https://www.site.example/", "/ä b.png", "https://www.site.example/%C3%A4%20b.png"},
        {"https://www.site.example/", "javascript:alert(1)", None},
        {"https://www.site.example/", "data:image/png;base64,AAAA", None},
        {"https://www.site.example/", "ftp://files.example/i.ico", None},
        {"https://www.site.example/", "https:///nohost.png", None},
        {"file:///home/ann/page.html", "icon.png", None},
        {"no-scheme/page.html", "icon.png", None},
    };
    // A failure names the base and the reference together.
    for (const auto& [base, reference, expected] : cases)
        EXPECT_EQ(ResolveUrl(base, reference), expected) << base << " + " << reference;
}

}  // namespace
}  // namespace kiv
