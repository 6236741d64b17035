/*
 * Checks the address functions of base/AddressParts.h against worked cases. SplitAddress must
 * break an address into scheme, authority, host, port, user info, path, query and fragment, or
 * fail. SiteOf must reduce an address to a site key, and JoinAddress must rebuild the text a split
 * came from. SchemeOf must read only the scheme, and AddressWithoutUser must drop just the user
 * info.
 */
#include "base/AddressParts.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Rows are compared with this constant by pointer, so only this exact constant marks an address
// that cannot be split, never the text "(none)" itself.
constexpr const char* None = "(none)";

// Each address with its host, port, user and site; None where the address cannot be taken apart.
// The sites of ordinary addresses are the keys icon stores already hold, so they must not change.
TEST(AddressParts, HostPortUserAndSiteOfEachKindOfAddress) {
    struct Case {
        const char* address;
        const char* host;
        const char* port;
        const char* user;
        const char* site;
    };
    const Case cases[] = {
        {"https://www.Google.com/search?q=a", "www.google.com", "", "", "google.com"},
        {"HTTP://WWW.NEWS.EXAMPLE/", "www.news.example", "", "", "news.example"},
        {"http://user:pw@news.example:8080/x", "news.example", "8080", "user:pw", "news.example"},
        {"sftp://me@home.example:2222/var/www/", "home.example", "2222", "me", "home.example"},
        {"http://a@b@c.example/", "c.example", "", "a@b", "c.example"},
        {"https://a.example?x", "a.example", "", "", "a.example"},
        {"https://a.example#top", "a.example", "", "", "a.example"},
        {"https://a.example", "a.example", "", "", "a.example"},
        {"https://a.example:/", "a.example", "", "", "a.example"},
        {"  https://a.example/ \n", "a.example", "", "", "a.example"},
        {"http://[2001:db8::1]/", "2001:db8::1", "", "", "[2001:db8::1]"},
        {"http://[2001:DB8::2]:8080/x", "2001:db8::2", "8080", "", "[2001:db8::2]"},
        {"sftp://me@[::1]:2222/", "::1", "2222", "me", "[::1]"},
        {"https://www.Bücher.example/", "www.bücher.example", "", "", "bücher.example"},
        {"https://xn--bcher-kva.example/", "xn--bcher-kva.example", "", "", "xn--bcher-kva.example"},
        {"http://127.0.0.1:65535/", "127.0.0.1", "65535", "", "127.0.0.1"},
        {"file:///home/ann/page.htm", "", "", "", ""},
        {"mailto:me@mail.example", "", "", "", "mailto:me@mail.example"},
        {"javascript:go('http://x.example/')", "", "", "", "javascript:go('http://x.example/')"},
        {"page.htm", "", "", "", "page.htm"},
        {"", "", "", "", ""},
        {"http://[2001:db8::1/", None, None, None, "http://[2001:db8::1/"},
        {"http://[2001:db8::1]x/", None, None, None, "http://[2001:db8::1]x/"},
        {"http://a.example:http/", None, None, None, "http://a.example:http/"},
        {"http://a.example:65536/", None, None, None, "http://a.example:65536/"},
        {"http://a.example:-1/", None, None, None, "http://a.example:-1/"},
        {"http://exa mple.example/", None, None, None, "http://exa mple.example/"},
        {"http://a<b>.example/", None, None, None, "http://a<b>.example/"},
    };
    for (const Case& c : cases) {
        const std::optional<AddressParts> parts = SplitAddress(c.address);
        // The site is checked before the split, so rows that cannot be split still test SiteOf.
        EXPECT_EQ(SiteOf(c.address), c.site) << c.address;
        if (c.host == None) {
            EXPECT_FALSE(parts) << c.address;
            continue;
        }
        // ASSERT ends the test at a row that fails to split, since parts-> would otherwise read an
        // empty optional.
        ASSERT_TRUE(parts) << c.address;
        EXPECT_EQ(parts->host, c.host) << c.address;
        EXPECT_EQ(parts->port, c.port) << c.address;
        EXPECT_EQ(parts->userInfo, c.user) << c.address;
    }
}

// Two IPv6 hosts are two sites, and a port or a user does not make another.
TEST(AddressParts, SitesTellIpv6HostsApart) {
    EXPECT_NE(SiteOf("http://[2001:db8::1]/"), SiteOf("http://[2001:db8::2]/"));
    EXPECT_EQ(SiteOf("http://[2001:db8::1]/"), SiteOf("https://me@[2001:DB8::1]:8443/x"));
}

TEST(AddressParts, PartsOfRfc3986AreKeptApartAndJoinedAgain) {
    // The scheme is lowercased, while the authority and host keep their case; ";x" stays in the
    // path.
    const std::optional<AddressParts> parts = SplitAddress("HTTPS://Me@A.Example:8443/p/a;x?q=1&r#frag");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->authority, "Me@A.Example:8443");
    EXPECT_EQ(parts->hostAndPort, "A.Example:8443");
    EXPECT_EQ(parts->path, "/p/a;x");
    EXPECT_EQ(parts->query, "q=1&r");
    EXPECT_EQ(parts->fragment, "frag");
    EXPECT_EQ(JoinAddress(*parts), "https://Me@A.Example:8443/p/a;x?q=1&r#frag");

    // A "?" or "#" with nothing after it gives an empty but present query or fragment, unlike the
    // absent scheme and authority, so JoinAddress gives back "../g?#" unchanged.
    const std::optional<AddressParts> relative = SplitAddress("../g?#");
    ASSERT_TRUE(relative);
    EXPECT_FALSE(relative->scheme);
    EXPECT_FALSE(relative->authority);
    EXPECT_EQ(relative->path, "../g");
    EXPECT_EQ(relative->query, "");
    EXPECT_EQ(relative->fragment, "");
    EXPECT_EQ(JoinAddress(*relative), "../g?#");

    EXPECT_EQ(SchemeOf("S3+HTTP://key@store.example/"), "s3+http");
    EXPECT_EQ(SchemeOf("127.0.0.1:8080/"), "");
    EXPECT_EQ(SchemeOf("/home/ann/www"), "");
}

TEST(AddressParts, WithoutUserLeavesTheRestAsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://kiv@127.0.0.1:8081/dav/index.html", "http://127.0.0.1:8081/dav/index.html"},
        {"https://me:pw@[::1]/a?b#c", "https://[::1]/a?b#c"},
        {"https://dav.example/site/", "https://dav.example/site/"},
        {"mailto:me@mail.example", "mailto:me@mail.example"},
    };
    // Only the user info and its "@" go. An address with no authority, such as mailto:, comes back
    // as written.
    for (const auto& [address, without] : cases) EXPECT_EQ(AddressWithoutUser(address), without) << address;
}

}  // namespace
}  // namespace kiv
