/*
 * Tests SiteIconFetch against local HTTP servers, one per site, each on its own loopback address.
 * AddSite starts a server, registers its replies by path and returns the IconSite. The servers
 * vector keeps the servers in creation order, so servers[i] belongs to the i-th AddSite call,
 * which the Connections() checks rely on. Each test passes its sites to Run, which returns one
 * result per site in the order given, stores icons in an IconMap and can call back as each site
 * finishes. The tests check outcomes, timing bounds, request counts and that each stored icon
 * decodes to a square of IconSide pixels. One test also covers SitesWithoutIcons, which picks the
 * sites still to ask.
 */
#include "icons/SiteIconFetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "html/PngWriter.h"
#include "icons/IconImage.h"
#include "net/UserAgent.h"
#include "portal/SearchAddress.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using namespace std::chrono_literals;
using testing::Fixture;
using testing::LocalHttpServer;
using testing::ReadBytes;
using Reply = LocalHttpServer::Reply;

// Serves a fixture file from the icons folder as a page reply.
Reply FixtureReply(const std::string& name) { return Reply::Page(ReadBytes(Fixture("icons/" + name))); }

// A whole PNG of IconSide pixels square.
void ExpectStoredIcon(const IconMap& icons, const std::string& site) {
    // The first 8 bytes must be the PNG signature. The sources in these tests include ICO, JPEG,
    // GIF and SVG, so each stored icon must be converted to PNG.
    const auto icon = icons.find(site);
    ASSERT_NE(icon, icons.end()) << site;
    EXPECT_EQ(icon->second.substr(0, 8), "\x89PNG\r\n\x1a\n") << site;
    std::string why;
    // DecodeIcon fills `why` when it fails, and the assertion prints it.
    const auto image = DecodeIcon(icon->second, IconSide, why);
    ASSERT_TRUE(image) << site << ": " << why;
    EXPECT_EQ(image->width, IconSide) << site;
    EXPECT_EQ(image->height, IconSide) << site;
}

// Each test gets fresh servers, and they stop when the fixture is destroyed with the vector.
class SiteIconFetchTest : public ::testing::Test {
protected:
    // A proxy named in the environment would carry the requests off the machine.
    void SetUp() override { setenv("no_proxy", "*", 1); }

    // A site of its own: a server on the next loopback address, answering `replies` by path.
    IconSite AddSite(const std::map<std::string, Reply>& replies) {
        servers.push_back(std::make_unique<LocalHttpServer>("127.0.0." + std::to_string(servers.size() + 2)));
        for (const auto& [path, reply] : replies) servers.back()->Handle(path, reply);
        // The home address is the server's root URL, and the site key comes from SiteOf on that
        // address; the third field is left empty.
        return {SiteOf(servers.back()->Url("/")), servers.back()->Url("/"), ""};
    }

    std::vector<std::unique_ptr<LocalHttpServer>> servers;
    // A 1 s limit and 20'000 bytes. The "icon too big" case serves 30'000 bytes and expects
    // "larger than 20000 bytes", which ties the second number to a size cap.
    net::Limits limits{1s, 20'000};
};

// Builds twelve sites that differ in one way each and runs them all in one Run.
TEST_F(SiteIconFetchTest, EachSiteEndsWithItsIconOrWhyNot) {
    struct Case {
        const char* name;
        std::map<std::string, Reply> replies;
        IconOutcome outcome;
        std::string why{};  // a part of the network layer's message, where the case has one
    };
    // The 16x16 PNG link points to a path the server does not serve, and the ICO link is unquoted,
    // so the case needs the unquoted link to be read.
    const std::string iconLinks = R"(<link rel="icon" href="/16.png" sizes="16x16"><link rel=icon href=/i.ico>)";
    const std::vector<Case> cases = {
        {"link tags, the ICO of several sizes ranked first",
         {{"/", Reply::Page(iconLinks)}, {"/i.ico", FixtureReply("three-sizes.ico")}},
         IconOutcome::Done},
        {"apple-touch-icon",
         {{"/", Reply::Page(R"(<link rel="apple-touch-icon" href="/touch.png">)")},
          {"/touch.png", FixtureReply("icon.png")}},
         IconOutcome::Done},
        {"manifest",
         {{"/", Reply::Page(R"(<link rel="manifest" href="/site.webmanifest">)")},
          {"/site.webmanifest", FixtureReply("site.webmanifest")},
          {"/icons/192.png", FixtureReply("icon.gif")}},
         IconOutcome::Done},
        {"only /favicon.ico", {{"/favicon.ico", FixtureReply("three-sizes.ico")}}, IconOutcome::Done},
        {"SVG holding a script",
         {{"/", Reply::Page(R"(<link rel="icon" href="/s.svg" type="image/svg+xml">)")},
          {"/s.svg", FixtureReply("script.svg")}},
         IconOutcome::Done},
        {"home page redirected, its links relative to where it ended",
         {{"/", Reply::Redirect(301, "/home/")},
          {"/home/", Reply::Page(R"(<link rel="icon" href="i.jpg">)")},
          {"/home/i.jpg", FixtureReply("icon.jpg")}},
         IconOutcome::Done},
        {"the first candidate is no image, the next is",
         {{"/", Reply::Page(R"(<link rel="icon" href="/a.png" sizes="48x48">)")},
          {"/a.png", FixtureReply("not-an-image.html")},
          {"/favicon.ico", FixtureReply("icon.png")}},
         IconOutcome::Done},
        {"icon too big",
         {{"/", Reply::Page(R"(<link rel="icon" href="/big.png">)")},
          {"/big.png", Reply::Page(std::string(30'000, 'x'))}},
         IconOutcome::Failed,
         "larger than 20000 bytes"},
        {"not an image", {{"/favicon.ico", FixtureReply("not-an-image.html")}}, IconOutcome::NoneFound},
        {"404 everywhere", {}, IconOutcome::NoneFound},
        {"redirect loop",
         {{"/", Reply::Redirect(302, "/a")}, {"/a", Reply::Redirect(302, "/")}},
         IconOutcome::Failed,
         "redirects more than 5 times"},
        {"slow server", {{"/", Reply::Page("").After(5s)}}, IconOutcome::Failed, "No complete answer"},
    };
    // Sites are added in case order, so results[i], sites[i] and cases[i] refer to the same site.
    std::vector<IconSite> sites;
    for (const Case& c : cases) sites.push_back(AddSite(c.replies));

    IconMap icons;
    // Counts callbacks per site, so a site reported twice or never is caught.
    std::map<std::string, int> heard;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), limits);
    const auto started = std::chrono::steady_clock::now();
    const auto results = fetch.Run(sites, icons, [&](const SiteIconResult& result) { ++heard[result.site]; });
    // The slow-server case waits 5 s against a 1 s limit; with twelve sites, finishing in under 4
    // s means the sites were not taken one after another.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << "the sites were not asked side by side";

    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].site, sites[i].site);
        EXPECT_EQ(heard[sites[i].site], 1);
        // The expected outcome is paired with the result's own why, so this compares outcomes
        // only; the line below checks the message.
        EXPECT_EQ(OutcomeText(results[i]), OutcomeText({sites[i].site, cases[i].outcome, results[i].why}));
        // A case without an expected message accepts any message.
        EXPECT_NE(results[i].why.find(cases[i].why), std::string::npos) << results[i].why;
        // A site that did not end Done must leave no entry in the map.
        if (cases[i].outcome == IconOutcome::Done) ExpectStoredIcon(icons, sites[i].site);
        else EXPECT_FALSE(icons.contains(sites[i].site));
    }
}

// The slow site answers after 5 s under a 10 s limit. The callback cancels at the first Done, and
// Run must then return within 3 s.
TEST_F(SiteIconFetchTest, CancelKeepsWhatFinishedAndStoresNothingHalfWay) {
    const IconSite quick = AddSite({{"/favicon.ico", FixtureReply("icon.png")}});
    const IconSite slow = AddSite({{"/favicon.ico", FixtureReply("icon.png").After(5s)}});
    IconMap icons;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), net::Limits{10s});
    const auto started = std::chrono::steady_clock::now();
    const auto results = fetch.Run({quick, slow}, icons, [&](const SiteIconResult& result) {
        // Cancel is called from inside Run's own callback, so Run must accept a cancel made there.
        if (result.outcome == IconOutcome::Done) fetch.Cancel();
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(results.at(0).outcome, IconOutcome::Done);
    EXPECT_EQ(results.at(1).outcome, IconOutcome::Cancelled);
    // Only the quick site's icon is stored; the cancelled one leaves nothing half stored.
    EXPECT_EQ(icons.size(), 1u);
    ExpectStoredIcon(icons, quick.site);
}

// A site whose home page is slow holds up only itself: the quick site's icon is asked and
// stored while the slow home page is still on its way.
TEST_F(SiteIconFetchTest, EachSiteGoesOnAsSoonAsItsOwnAnswerIsIn) {
    // The slow site's home page takes 2 s. The quick site must report within 1500 ms, before that
    // page arrives.
    const IconSite slow = AddSite({{"/", Reply::Page("").After(2s)}});
    const IconSite quick =
        AddSite({{"/", Reply::Page(R"(<link rel="icon" href="/i.png">)")}, {"/i.png", FixtureReply("icon.png")}});
    IconMap icons;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), net::Limits{10s});
    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, std::chrono::steady_clock::duration> reported;
    fetch.Run({slow, quick}, icons, [&](const SiteIconResult& result) {
        reported[result.site] = std::chrono::steady_clock::now() - started;
    });
    EXPECT_LT(reported.at(quick.site), 1500ms);
    EXPECT_GE(reported.at(slow.site), 2s);
    ExpectStoredIcon(icons, quick.site);
}

// The found site serves a favicon and the missing site serves nothing.
TEST_F(SiteIconFetchTest, SecondRunAsksOnlyForTheSitesStillWithoutIcon) {
    const IconSite found = AddSite({{"/favicon.ico", FixtureReply("icon.png")}});
    const IconSite missing = AddSite({});
    PortalDocument doc;
    // homeUrl ends in "/", so this appends a path. Both links to the found site must collapse into
    // one site, listed in order of first appearance.
    doc.Links.Append({"Found", found.homeUrl + "some/page?x=1"});
    doc.Links.Append({"Found again", found.homeUrl});
    doc.Links.Append({"Missing", missing.homeUrl + "x"});
    ASSERT_EQ(SitesWithoutIcons(doc), (std::vector<IconSite>{found, missing}));

    SiteIconFetch fetch(net::UserAgent(web::ProductSite), limits);
    // Runs without a callback.
    fetch.Run(SitesWithoutIcons(doc), doc.Icons);
    ExpectStoredIcon(doc.Icons, found.site);
    ASSERT_EQ(SitesWithoutIcons(doc), std::vector<IconSite>{missing});

    // servers[0] is the found site's server; the second Run must not connect to it, since the site
    // now has an icon.
    const int asked = servers[0]->Connections();
    fetch.Run(SitesWithoutIcons(doc), doc.Icons);
    EXPECT_EQ(servers[0]->Connections(), asked);
}

// 16 by 16 pixels at 4 bytes each (1024 zero bytes), so every pixel has zero alpha and the image
// draws nothing.
std::string ClearPng() { return EncodePng(Rgba{16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)}); }

// A manifest naming 20,000 icons costs a handful of requests, and an icon that draws nothing
// leaves the next to try.
TEST_F(SiteIconFetchTest, ASiteCostsAFewRequestsHoweverManyIconsItNames) {
    std::string manifest = R"({"icons": [)";
    // Each entry ends in a comma; the next line turns the last comma into the closing ']'.
    for (int i = 0; i < 20000; ++i) manifest += R"({"src": "/i/)" + std::to_string(i) + R"(.png", "sizes": "48x48"},)";
    manifest.back() = ']';
    manifest += '}';
    std::map<std::string, Reply> replies = {{"/", Reply::Page(R"(<link rel="manifest" href="/m.json">)")},
                                            {"/m.json", Reply::Page(manifest)}};
    // Every named icon is served, so the request count is limited by the fetch itself, not by
    // missing files.
    for (int i = 0; i < 20000; ++i) replies.emplace("/i/" + std::to_string(i) + ".png", Reply::Page(ClearPng()));
    const IconSite many = AddSite(replies);
    // The only linked icon is transparent, so the site ends Done only if the fetch goes on to
    // /favicon.ico.
    const IconSite clearFirst = AddSite({{"/", Reply::Page(R"(<link rel=icon href=/clear.png sizes=48x48>)")},
                                         {"/clear.png", Reply::Page(ClearPng())},
                                         {"/favicon.ico", FixtureReply("icon.png")}});
    IconMap icons;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), net::Limits{5s});
    const auto results = fetch.Run({many, clearFirst}, icons);
    // Every icon this site serves is transparent, so it ends with none found.
    EXPECT_EQ(OutcomeText(results.at(0)), "none found");
    EXPECT_LE(servers[0]->Connections(), 7);  // the home page, the manifest, four icons, /favicon.ico
    EXPECT_EQ(OutcomeText(results.at(1)), "done");
    ExpectStoredIcon(icons, clearFirst.site);
}

// A site that answers each request just in time is stopped once its own requests took as long
// as three whole ones.
TEST_F(SiteIconFetchTest, ASlowSiteIsStoppedAtItsOwnTime) {
    // Each reply arrives 600 ms late, under the 1 s limit. The home page plus four icons take 5 ×
    // 600 = 3000 ms, the site's 3 s budget, so /favicon.ico is never asked.
    const Reply late = FixtureReply("not-an-image.html").After(600ms);
    const IconSite slow = AddSite({{"/", Reply::Page("<link rel=icon href=/1.png><link rel=icon href=/2.png>"
                                                     "<link rel=icon href=/3.png><link rel=icon href=/4.png>")
                                             .After(600ms)},
                                   {"/1.png", late},
                                   {"/2.png", late},
                                   {"/3.png", late},
                                   {"/4.png", late},
                                   {"/favicon.ico", late}});
    IconMap icons;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), limits);
    const auto results = fetch.Run({slow}, icons);
    EXPECT_EQ(OutcomeText(results.at(0)), "failed: The site took more than 3 s to answer.");
    EXPECT_EQ(servers[0]->Connections(), 5);  // 3 s of answers: the home page and four icons
}

// Sites that attack the fetch, each with what once took the program minutes or gigabytes, and an
// honest site that answers late: the honest one's icon comes, and the whole fetch is soon over.
TEST_F(SiteIconFetchTest, HostileSitesNeitherExhaustTheFetchNorHoldUpAnHonestSite) {
    // 60000 repeats of three unclosed tags, 180000 open elements, placed before the icon link
    // inside noscript.
    std::string head = "<head><noscript>";
    for (int i = 0; i < 60000; ++i) head += "<a><b><i>";
    head += "</noscript><link rel=icon href=/ok.png></head>";
    // A reply that starts with the PNG signature, served both as the first site's linked icon and
    // as the third site's favicon; both sites must end with none found.
    const std::string cgbi = std::string("\x89PNG\r\n\x1A\n", 8) + "\0\0\0\x08CgBI\0\0\0\x01\0\0\0\x01CRC!" +
                             "\0\0\0\x0DIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0CRC!";
    // One filter, applied by each of 10000 rectangles.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg"><filter id="f"><feGaussianBlur stdDeviation="9"/>)"
                      R"(<feMorphology operator="dilate" radius="9"/></filter>)";
    for (int i = 0; i < 10000; ++i) svg += R"~(<rect filter="url(#f)" width="100" height="100"/>)~";
    svg += "</svg>";
    const std::vector<IconSite> sites = {
        AddSite({{"/", Reply::Page(head)}, {"/ok.png", Reply::Page(cgbi)}}),
        AddSite({{"/", Reply::Page(R"(<link rel=icon href=/i.svg>)")}, {"/i.svg", Reply::Page(svg)}}),
        AddSite({{"/favicon.ico", Reply::Page(cgbi)}}),
        AddSite({{"/", Reply::Page("").After(1500ms)}, {"/favicon.ico", FixtureReply("icon.png").After(1500ms)}}),
    };
    IconMap icons;
    SiteIconFetch fetch(net::UserAgent(web::ProductSite), net::Limits{2s});
    const auto started = std::chrono::steady_clock::now();
    const auto results = fetch.Run(sites, icons);
    // The whole Run must end within 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(OutcomeText(results.at(i)), "none found") << i;
    EXPECT_EQ(OutcomeText(results.at(3)), "done");
    ExpectStoredIcon(icons, sites[3].site);
}

// The mailto link, the deleted entry and the site that already has an icon give no site. The two
// news addresses share the key "news.example", and its home keeps the first link's scheme, host
// and port. The search button's form yields search.example, while the form whose action is
// own.example adds no site.
TEST(SitesWithoutIcons, OneHomePagePerSiteOfTheLinksAndSearchForms) {
    PortalDocument doc;
    doc.Links.Append({"Mail", "mailto:someone@example.org"});
    doc.Links.Append({"News", "https://www.news.example:8443/today?x=1"});
    doc.Links.Append({"News again", "http://news.example/other"});
    doc.Links.Append({DeletedMarker, "https://gone.example/"});
    doc.Links.Append({"Shown", "https://shown.example/a"});
    doc.Icons["shown.example"] = "png";
    std::string message;
    const auto search = ParseSearchAddress("https://search.example/find?q=%s", message);
    ASSERT_TRUE(search) << message;
    doc.Buttons.Append({"Search", "", SearchFormHtml(*search)});
    doc.Buttons.Append({"Own form", "", "<form action=\"https://own.example/\"></form>"});

    EXPECT_EQ(SitesWithoutIcons(doc), (std::vector<IconSite>{{"news.example", "https://www.news.example:8443/", ""},
                                                             {"search.example", "https://search.example/", ""}}));
}

}  // namespace
}  // namespace kiv
