/*
 * Tests the link checker and the link history. LinkCheck::Run asks a local HTTP server, or a local
 * TLS server with a self-signed certificate, about each address. It returns one LinkResult per
 * address in input order, holding a state, a status, a reason and, for permanent moves, a new
 * address. ApplyHistory merges results into a LinkHistory of failure times, so a link is dead only
 * after failures DeadAfterSeconds apart. LinkHistoryText and ReadLinkHistoryText write that
 * history as text and read it back.
 */
#include "linkcheck/LinkCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/SilentNotices.h"
#include "linkcheck/LinkVerdict.h"
#include "net/UserAgent.h"
#include "portal/LinkHistory.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"
#include "support/LocalTlsServer.h"

namespace kiv {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

class LinkCheckTest : public ::testing::Test {
protected:
    // A proxy named in the environment would carry the requests off the machine.
    void SetUp() override { setenv("no_proxy", "*", 1); }

    // The timeout is cut to one second so that the three-second "/slow" page times out. The
    // checker's other default limits stay.
    std::vector<LinkResult> Check(const std::vector<std::string>& urls) {
        net::Limits limits = LinkCheckLimits();
        limits.timeout = 1s;
        LinkCheck check(net::UserAgent(web::ProductSite), limits);
        return check.Run(urls);
    }

    // One server for each test, shared by Check and the handlers each test sets.
    LocalHttpServer server;
};

TEST_F(LinkCheckTest, EachAnswerGetsItsStateAndOnlyPermanentMovesOfferANewAddress) {
    // Counts the GETs to "/no-head" after its HEAD got 405; the test expects exactly one fallback
    // GET.
    std::atomic<int> getsAfterRefusedHead{0};
    server.Handle("/ok", Reply::Page("here"));
    server.Handle("/old", Reply::Redirect(301, "/older"));
    server.Handle("/older", Reply::Redirect(308, "/new"));
    server.Handle("/new", Reply::Page("moved here"));
    server.Handle("/moved-then-temporary", Reply::Redirect(301, "/new-home"));
    server.Handle("/new-home", Reply::Redirect(302, "/new"));
    server.Handle("/temporary", Reply::Redirect(302, "/new"));
    server.Handle("/members", Reply::Redirect(302, "/account/login?next=/members"));
    server.Handle("/account/login?next=/members", Reply::Page("who are you?"));
    server.Handle("/retired", Reply::Redirect(301, "/"));
    server.Handle("/", Reply::Page("front"));
    server.Handle("/gone", Reply::Status(410, "gone"));
    server.Handle("/private", Reply::Status(401, "no"));
    server.Handle("/forbidden", Reply::Status(403, "no"));
    server.Handle("/broken", Reply::Status(500, "oops"));
    server.Handle("/loop", Reply::Redirect(301, "/loop"));
    server.Handle("/slow", Reply::Page("late").After(3s));
    server.Handle("/reset", Reply::Reset());
    server.Handle("/no-head", [&](const LocalHttpServer::Received& received) {
        if (received.method == "HEAD") return Reply::Status(405, "");
        ++getsAfterRefusedHead;
        // A 3,000,000-byte body that must still be reported as Ok with 200.
        return Reply::Page(std::string(3'000'000, 'x'));
    });
    testing::LocalTlsServer selfSigned;

    struct Case {
        std::string url;
        LinkState state;
        long status;
        std::string newUrl;
    };
    // "/old" goes 301 then 308, so the new address is where the permanent moves end, "/new".
    // "/retired" moves to "/" and gets no new address. "/loop" fails with status 0, and the mailto
    // address is not checked.
    const std::vector<Case> cases{
        {server.Url("/ok"), LinkState::Ok, 200, ""},
        {server.Url("/old"), LinkState::Moved, 301, server.Url("/new")},
        // Where the permanent moves end, not where a temporary redirect after them goes today.
        {server.Url("/moved-then-temporary"), LinkState::Moved, 301, server.Url("/new-home")},
        {server.Url("/temporary"), LinkState::Ok, 200, ""},
        {server.Url("/members"), LinkState::NeedsLogin, 302, ""},
        {server.Url("/retired"), LinkState::Moved, 301, ""},
        {server.Url("/missing"), LinkState::Gone, 404, ""},
        {server.Url("/gone"), LinkState::Gone, 410, ""},
        {server.Url("/private"), LinkState::NeedsLogin, 401, ""},
        {server.Url("/forbidden"), LinkState::NeedsLogin, 403, ""},
        {server.Url("/broken"), LinkState::ServerError, 500, ""},
        {server.Url("/loop"), LinkState::Failed, 0, ""},
        {server.Url("/slow"), LinkState::Timeout, 0, ""},
        {server.Url("/reset"), LinkState::Failed, 0, ""},
        {server.Url("/no-head"), LinkState::Ok, 200, ""},
        {selfSigned.Url(), LinkState::TlsError, 0, ""},
        {"mailto:someone@example.org", LinkState::NotChecked, 0, ""},
    };
    std::vector<std::string> urls;
    for (const Case& c : cases) urls.push_back(c.url);
    const std::vector<LinkResult> results = Check(urls);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(results[i].url, c.url);
        EXPECT_EQ(results[i].state, c.state) << c.url << ": " << StateText(results[i]) << " " << results[i].why;
        EXPECT_EQ(results[i].status, c.status) << c.url;
        EXPECT_EQ(results[i].newUrl, c.newUrl) << c.url;
    }
    // Index 5 is "/retired" and index 4 is "/members", by their place in the cases.
    EXPECT_EQ(results[5].why, "sent to the site's front page");
    EXPECT_EQ(results[4].why, "sent to a login page");
    EXPECT_EQ(getsAfterRefusedHead, 1);
}

TEST_F(LinkCheckTest, AnAddressGivenTwiceIsAskedOnceAndAnsweredInBothPlaces) {
    server.Handle("/page", Reply::Page("here"));
    // The third address repeats the first, and two connections mean it was not asked again, yet
    // its result is filled in.
    const std::vector<LinkResult> results = Check({server.Url("/page"), server.Url("/missing"), server.Url("/page")});
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(results[0].state, LinkState::Ok);
    EXPECT_EQ(results[1].state, LinkState::Gone);
    EXPECT_EQ(results[2].state, LinkState::Ok);
}

TEST_F(LinkCheckTest, ACancelledCheckLeavesTheRestNotChecked) {
    // Each page takes 500 ms, and the progress callback cancels at the first result. At least one
    // address must then be left NotChecked, since others may already be under way.
    for (const char* path : {"/slow/1", "/slow/2", "/slow/3"}) server.Handle(path, Reply::Page("late").After(500ms));
    // Here the checker runs with its default limits, unlike Check.
    LinkCheck check(net::UserAgent(web::ProductSite));
    const std::vector<LinkResult> results =
        check.Run({server.Url("/slow/1"), server.Url("/slow/2"), server.Url("/slow/3")},
                  [&](std::size_t, const LinkResult&) { check.Cancel(); });
    int notChecked = 0;
    for (const LinkResult& result : results) notChecked += result.state == LinkState::NotChecked;
    EXPECT_GE(notChecked, 1);
}

// The clock is the test's: a link is dead only after failing twice at least a day apart, and
// any answer in between starts it over.
TEST(LinkHistoryTest, ALinkIsDeadOnlyAfterFailingTwiceADayApart) {
    const int64_t start = 1'800'000'000;
    const std::string url = "https://www.example.org/page";
    struct Step {
        int64_t at;
        LinkState state;
        bool dead;
        bool failedOnce;
    };
    // Traced: the first failure sets failedOnce, and a failure 23 hours later changes nothing. A
    // failure DeadAfterSeconds later makes the link dead, and NeedsLogin counts as an answer that
    // clears it. A new failure starts over, NotChecked leaves it as it is, and a failure
    // DeadAfterSeconds after that makes it dead again.
    const std::vector<Step> steps{
        {start, LinkState::Gone, false, true},
        {start + 23 * 3600, LinkState::Timeout, false, true},  // the same bad day
        {start + DeadAfterSeconds, LinkState::ServerError, true, false},
        {start + DeadAfterSeconds + 60, LinkState::NeedsLogin, false, false},  // it answers again
        {start + 2 * DeadAfterSeconds, LinkState::Gone, false, true},
        {start + 2 * DeadAfterSeconds + 1, LinkState::NotChecked, false, false},  // leaves the history alone
        {start + 3 * DeadAfterSeconds, LinkState::NoSuchHost, true, false},
    };
    LinkHistory history;
    for (const Step& step : steps) {
        // Each step applies a one-element result list at that step's time.
        std::vector<LinkResult> results{{.url = url, .state = step.state}};
        ApplyHistory(results, history, step.at);
        EXPECT_EQ(results[0].dead, step.dead) << step.at - start;
        EXPECT_EQ(results[0].failedOnce, step.failedOnce) << step.at - start;
    }
    EXPECT_TRUE(IsDead(history, url));
}

TEST(LinkHistoryTest, TheFileReadsBackAndLosesOnlyItsDamagedLines) {
    LinkHistory history;
    // The times are written as they are, so 100 + DeadAfterSeconds appears below as 86500.
    history.Failures["https://a.example/"] = {100, 100 + DeadAfterSeconds};
    history.Failures["http://b.example/x?y=1"] = {200, 300};
    const std::string text = LinkHistoryText(history);
    // A "KIVLINKS 1" header, then one line per address, sorted by address, with two tab-separated
    // times before the address and "\r\n" after it.
    EXPECT_EQ(text, "KIVLINKS 1\r\n200\t300\thttp://b.example/x?y=1\r\n100\t86500\thttps://a.example/\r\n");
    LinkHistory back;
    SilentNotices notices;
    // Reading it back gives an equal history, which writes the same text.
    EXPECT_TRUE(ReadLinkHistoryText(back, text, notices));
    EXPECT_EQ(back, history);
    EXPECT_EQ(LinkHistoryText(back), text);

    // Each damaged line is left out on its own: no tab, a time that is no number, a span that
    // ends before it begins, no address.
    LinkHistory partial;
    // Returns false because lines were dropped, yet keeps the one good line.
    EXPECT_FALSE(ReadLinkHistoryText(partial,
                                     "KIVLINKS 1\nbroken\nx\t1\thttps://c.example/\n5\t4\thttps://d.example/\n"
                                     "1\t2\t\n7\t9\thttps://e.example/\n",
                                     notices, "kiv.links"));
    EXPECT_EQ(partial.Failures.size(), 1u);
    EXPECT_EQ(partial.Failures.at("https://e.example/"), (LinkFailures{7, 9}));

    LinkHistory none;
    // A file with another header is rejected and nothing is read.
    EXPECT_FALSE(ReadLinkHistoryText(none, "KIVICONS 1\r\n", notices));
    EXPECT_TRUE(none.Failures.empty());
    // A missing file reads as an empty history and returns true.
    EXPECT_TRUE(ReadLinkHistoryFile(none, KIV_FIXTURES_DIR "/links/missing.links", notices));

    LinkHistory fromFile;
    // The damaged line makes the read return false, while the dead link and the one failed before
    // are still read.
    EXPECT_FALSE(ReadLinkHistoryFile(fromFile, KIV_FIXTURES_DIR "/links/one-dead-one-damaged.links", notices));
    EXPECT_TRUE(IsDead(fromFile, "https://gone.example/page"));
    EXPECT_TRUE(FailedBefore(fromFile, "http://once.example/"));
}

}  // namespace
}  // namespace kiv
