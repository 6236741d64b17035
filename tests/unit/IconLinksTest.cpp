#include <gtest/gtest.h>

#include <chrono>

#include "icons/IconLinks.h"
#include "icons/ManifestIcons.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;

constexpr const char* Page = "https://www.site.example/news/today.html";

IconCandidate Candidate(std::string url, std::vector<int> sides, IconSource source = IconSource::Link,
                        bool anySize = false, std::string type = "") {
    return {std::move(url), std::move(sides), anySize, std::move(type), source};
}

TEST(IconLinks, FindsEveryIconLinkOfAPageResolvedAgainstIt) {
    const std::pair<std::string, std::vector<IconCandidate>> cases[] = {
        {R"(<link rel="icon" href="/favicon-32.png" sizes="32x32" type="image/PNG">)",
         {Candidate("https://www.site.example/favicon-32.png", {32}, IconSource::Link, false, "image/png")}},
        {R"(<link rel="shortcut icon" href="favicon.ico">)",
         {Candidate("https://www.site.example/news/favicon.ico", {})}},
        {R"(<link rel="apple-touch-icon" href="//cdn.site.example/touch.png">)",
         {Candidate("https://cdn.site.example/touch.png", {}, IconSource::AppleTouch)}},
        {R"(<link rel=apple-touch-icon-precomposed sizes=152x152 href=../p.png>)",
         {Candidate("https://www.site.example/p.png", {152}, IconSource::AppleTouch)}},
        {R"(<link rel="ICON" sizes="16x16 32X32 any" href="/i.svg">)",
         {Candidate("https://www.site.example/i.svg", {16, 32}, IconSource::Link, true)}},
        {R"(<link rel="icon" href="/i?format=svg" type="image/svg+xml">)",
         {Candidate("https://www.site.example/i?format=svg", {}, IconSource::Link, true, "image/svg+xml")}},
        // The first <base href> holds for the whole page, for links before it as well.
        {R"(<link rel=icon href=a.png><base href="https://static.site.example/assets/"><base href="/other/">)",
         {Candidate("https://static.site.example/assets/a.png", {})}},
        {R"(<base target="_blank"><base href="img/"><link rel=icon href=a.png>)",
         {Candidate("https://www.site.example/news/img/a.png", {})}},
        // In the order the page gives them; only the head is read, and a tag in a script,
        // style or comment does not end it.
        {R"(<link rel=icon href=1.png><script>w("<div></script>")</script><style>a{}</style><!-- <body> -->)"
         R"(<link rel="alternate icon" href=2.ico></head><link rel=icon href=3.png>)",
         {Candidate("https://www.site.example/news/1.png", {}), Candidate("https://www.site.example/news/2.ico", {})}},
        {R"(<title>x</title><link rel=icon href=1.png><div><link rel=icon href=2.png>)",
         {Candidate("https://www.site.example/news/1.png", {})}},
        {R"(<link rel="mask-icon" href="/mask.svg" color="#000">)", {}},
        {R"(<link rel="stylesheet" href="icon.css"><link rel="icon"><link rel="icon" href="">)", {}},
        {R"~(<link rel=icon href="javascript:alert(1)"><link rel=icon href="data:image/png;base64,AAAA">)~", {}},
        {"<!-- <link rel=icon href=hidden.png> --><script>'<link rel=icon href=s.png>'</script>", {}},
        {"", {}},
    };
    for (const auto& [html, expected] : cases) {
        const PageIcons found = IconLinksOfPage(html, Page);
        EXPECT_EQ(found.icons, expected) << html;
        EXPECT_EQ(found.manifestUrl, std::nullopt) << html;
    }
}

TEST(IconLinks, FindsTheManifestAndTheFavicon) {
    EXPECT_EQ(
        IconLinksOfPage(R"(<link rel="manifest" href="/site.webmanifest"><link rel="manifest" href="/2.json">)", Page)
            .manifestUrl,
        "https://www.site.example/site.webmanifest");
    EXPECT_EQ(FaviconOf(Page), Candidate("https://www.site.example/favicon.ico", {}, IconSource::Favicon));
    EXPECT_EQ(FaviconOf("http://user@site.example:8080/a/b?c#d")->url, "http://user@site.example:8080/favicon.ico");
    EXPECT_EQ(FaviconOf("file:///home/ann/portal.htm"), std::nullopt);
}

TEST(IconLinks, AWildPageIsReadQuickly) {
    // Deep nesting would take the HTML parser minutes; the head ends at the first <div>.
    std::string nested = "<link rel=icon href=head.png>";
    for (int i = 0; i < 200000; ++i) nested += "<div>";
    nested += "<link rel=icon href=deep.png>";
    EXPECT_EQ(IconLinksOfPage(nested, Page).icons,
              (std::vector{Candidate("https://www.site.example/news/head.png", {})}));
    // Bytes that are no UTF-8 become replacement characters, as in a browser.
    EXPECT_EQ(IconLinksOfPage("<link rel=icon href=\"\xFF\"></link></head><<<", Page).icons,
              (std::vector{Candidate("https://www.site.example/news/%EF%BF%BD", {})}));
}

// Each page took the parser to gigabytes or cut the head in the wrong place.
TEST(IconLinks, AHostileHeadIsCutSafelyAndReadQuickly) {
    std::string noscript = "<head><noscript>";
    for (int i = 0; i < 60000; ++i) noscript += "<a><b><i>";
    noscript += "</noscript><link rel=icon href=/ok.png></head>";
    std::string repeatedHtml = "<link rel=icon href=/ok.png>";
    for (int i = 0; i < 60000; ++i) repeatedHtml += "<html>";
    const std::vector<IconCandidate> ok = {Candidate("https://www.site.example/ok.png", {})};
    const std::pair<std::string, std::vector<IconCandidate>> cases[] = {
        {noscript, ok},
        // A tag inside a quoted value neither ends the head nor opens a script.
        {R"(<link title="<div>" rel=icon href=/ok.png>)", ok},
        {R"(<meta content='<script>'><link rel=icon href=/ok.png><script>x</script>)", ok},
        // A head that nests deeper than any head is not read at all.
        {repeatedHtml, {}},
    };
    for (const auto& [html, expected] : cases) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(IconLinksOfPage(html, Page).icons, expected) << html.substr(0, 80);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << html.substr(0, 80);
    }
}

TEST(ManifestIcons, ReadsTheIconsResolvedAgainstTheManifest) {
    const std::vector<IconCandidate> expected = {
        Candidate("https://site.example/icons/192.png", {192}, IconSource::Manifest, false, "image/png"),
        Candidate("https://site.example/app/icons/512.png", {512}, IconSource::Manifest),
        Candidate("https://site.example/app/logo.svg", {}, IconSource::Manifest, true, "image/svg+xml"),
        Candidate("https://cdn.site.example/i%20con.png", {48, 64}, IconSource::Manifest),
    };
    EXPECT_EQ(ManifestIcons(ReadBytes(Fixture("icons/site.webmanifest")), "https://site.example/app/manifest.json"),
              expected);
}

TEST(ManifestIcons, AManifestThatIsNotJsonOrHasNoIconsGivesNone) {
    for (const char* json : {"", "{", "[]", "null", R"({"icons": {}})", R"({"icons": "x.png"})",
                             R"({"icons": [{"src": "a.png"}],})", "<html>Not found</html>"})
        EXPECT_TRUE(ManifestIcons(json, "https://site.example/m.json").empty()) << json;
}

TEST(IconRanking, PutsTheSmallestBigEnoughFirstAndTheTooSmallLast) {
    const IconCandidate small = Candidate("https://s.example/16.png", {16});
    const IconCandidate medium = Candidate("https://s.example/32.png", {32});
    const IconCandidate undeclared = Candidate("https://s.example/u.png", {});
    const IconCandidate touch = Candidate("https://s.example/touch.png", {}, IconSource::AppleTouch);
    const IconCandidate vector = Candidate("https://s.example/i.svg", {}, IconSource::Link, true);
    const IconCandidate manifest = Candidate("https://s.example/192.png", {192}, IconSource::Manifest);
    const IconCandidate favicon = Candidate("https://s.example/favicon.ico", {}, IconSource::Favicon);
    const std::vector<IconCandidate> all = {small, medium, undeclared, touch, vector, manifest, favicon};

    using List = std::vector<IconCandidate>;
    EXPECT_EQ(RankIcons(all, 16), (List{small, medium, touch, manifest, vector, undeclared, favicon}));
    EXPECT_EQ(RankIcons(all, 32), (List{medium, touch, manifest, vector, undeclared, favicon, small}));
    EXPECT_EQ(RankIcons(all, 64), (List{touch, manifest, vector, undeclared, favicon, medium, small}));
    EXPECT_EQ(RankIcons(all, 256), (List{vector, undeclared, favicon, manifest, touch, medium, small}));

    // The same address named twice is fetched once, where it ranks best.
    const IconCandidate pageFavicon = Candidate(favicon.url, {16, 32, 48});
    EXPECT_EQ(RankIcons({favicon, small, pageFavicon}, 32), (List{pageFavicon, small}));
}

}  // namespace
}  // namespace kiv
