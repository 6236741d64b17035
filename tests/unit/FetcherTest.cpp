#include "net/Fetcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Version.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"
#include "support/LocalTlsServer.h"

namespace kiv::net {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using Reply = LocalHttpServer::Reply;
using Clock = std::chrono::steady_clock;

class FetcherTest : public ::testing::Test {
protected:
    // A proxy named in the environment would carry the requests off the machine.
    void SetUp() override { setenv("no_proxy", "*", 1); }

    // Each answer in the place of its request; each request must be answered exactly once.
    std::vector<Response> FetchAll(const std::vector<Request>& requests, Fetcher* fetcher = nullptr) {
        Fetcher own(UserAgent(web::ProductSite), limits);
        std::vector<std::optional<Response>> answers(requests.size());
        (fetcher ? *fetcher : own).Run(requests, [&](std::size_t index, Response response) {
            EXPECT_FALSE(answers.at(index)) << "answered twice: " << requests[index].url;
            answers[index] = std::move(response);
        });
        std::vector<Response> responses;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_TRUE(answers[i]) << "never answered: " << requests[i].url;
            responses.push_back(answers[i].value_or(Response{}));
        }
        return responses;
    }
    Response Fetch(const std::string& url, Request::Method method = Request::Method::Get) {
        return FetchAll({{url, method}}).at(0);
    }

    LocalHttpServer server;
    Limits limits{1s, 1000};
};

TEST_F(FetcherTest, AnswerArrivesWholeWithTheProgramsName) {
    server.Handle("/page", Reply::Page("hello"));
    const Response response = Fetch(server.Url("/page"));
    EXPECT_TRUE(response.Answered()) << response.message;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.contentType, "text/plain");
    EXPECT_EQ(response.finalUrl, server.Url("/page"));
    EXPECT_EQ(server.LastUserAgent(),
              std::string("LumoraPortalGenerator/") + ProgramVersion + " (+https://www.zel.example/kiv/)");

    // A HEAD request asks after a body without fetching it, so its size is no reason to refuse.
    server.Handle("/large", Reply::Page(std::string(5000, 'x')));
    const Response head = Fetch(server.Url("/large"), Request::Method::Head);
    EXPECT_TRUE(head.Answered()) << head.message;
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
}

TEST_F(FetcherTest, AnHttpErrorIsAnAnswerWithItsStatus) {
    const Response response = Fetch(server.Url("/missing"));
    EXPECT_TRUE(response.Answered()) << response.message;
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "not here");
}

TEST_F(FetcherTest, RedirectsAreFollowedUpToFive) {
    // /hop/N redirects to /hop/N-1, alternating 301 and 302; /hop/0 is the page.
    server.Handle("/hop/0", Reply::Page("arrived"));
    for (int hop = 1; hop <= 6; ++hop) {
        server.Handle("/hop/" + std::to_string(hop),
                      Reply::Redirect(hop % 2 ? 301 : 302, "/hop/" + std::to_string(hop - 1)));
    }
    server.Handle("/loop", Reply::Redirect(302, "/loop"));

    const Response five = Fetch(server.Url("/hop/5"));
    EXPECT_TRUE(five.Answered()) << five.message;
    EXPECT_EQ(five.body, "arrived");
    EXPECT_EQ(five.finalUrl, server.Url("/hop/0"));
    // Each answer on the way is kept with where it sent on to, made absolute.
    ASSERT_EQ(five.hops.size(), 6u);
    for (int hop = 5; hop >= 1; --hop) {
        EXPECT_EQ(five.hops[5 - hop], (Hop{server.Url("/hop/" + std::to_string(hop)), hop % 2 ? 301 : 302,
                                           server.Url("/hop/" + std::to_string(hop - 1))}));
    }
    EXPECT_EQ(five.hops.back(), (Hop{server.Url("/hop/0"), 200, ""}));

    for (const char* path : {"/hop/6", "/loop"}) {
        const Response tooMany = Fetch(server.Url(path));
        EXPECT_EQ(tooMany.error, FetchError::TooManyRedirects) << path;
        EXPECT_EQ(tooMany.message, server.Url(path) + " redirects more than 5 times.");
    }
}

TEST_F(FetcherTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const std::string port = std::to_string(server.Port());
    for (const std::string& url :
         std::vector<std::string>{"ftp://127.0.0.1:" + port + "/", "file:///etc/passwd", "javascript:alert(1)",
                                  "mailto:someone@example.org", "127.0.0.1:" + port + "/", ""}) {
        const Response response = Fetch(url);
        EXPECT_EQ(response.error, FetchError::NotHttp) << url;
        EXPECT_EQ(response.message, "Only http and https addresses can be fetched, not \"" + url + "\".");
    }
    EXPECT_EQ(server.Connections(), 0);

    server.Handle("/to-ftp", Reply::Redirect(302, "ftp://127.0.0.1:" + port + "/file"));
    const Response redirected = Fetch(server.Url("/to-ftp"));
    EXPECT_EQ(redirected.error, FetchError::NotHttp);
    EXPECT_EQ(redirected.message, server.Url("/to-ftp") + " redirects to an address that is neither http nor https.");
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(FetcherTest, ABodyOverTheLimitIsRefusedWholeWithOrWithoutItsLength) {
    struct Case {
        const char* path;
        std::size_t size;
        bool declared;
        FetchError expected;
    };
    for (const Case& c :
         {Case{"/limit", 1000, true, FetchError::None}, Case{"/limit-open", 1000, false, FetchError::None},
          Case{"/over", 1001, true, FetchError::TooBig}, Case{"/over-open", 1001, false, FetchError::TooBig},
          Case{"/huge-open", 5'000'000, false, FetchError::TooBig}}) {
        server.Handle(c.path, Reply::Page(std::string(c.size, 'x')).DeclaringLength(c.declared));
        const Response response = Fetch(server.Url(c.path));
        EXPECT_EQ(response.error, c.expected) << c.path << ": " << response.message;
        EXPECT_EQ(response.body.size(), c.expected == FetchError::None ? c.size : 0) << c.path;
    }
}

// Asking only whether an address answers: a GET whose body is not wanted ends with its headers,
// whatever its size.
TEST_F(FetcherTest, ABodyNotWantedIsNeitherReadNorLimited) {
    server.Handle("/huge", Reply::Page(std::string(5'000'000, 'x')).DeclaringLength(false));
    server.Handle("/moved", Reply::Redirect(308, "/huge"));
    const Response response = FetchAll({{server.Url("/moved"), Request::Method::Get, false}}).at(0);
    EXPECT_TRUE(response.Answered()) << response.message;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.hops.size(), 2u);
}

TEST_F(FetcherTest, ASlowAnswerTimesOut) {
    server.Handle("/slow", Reply::Page("late").After(5s));
    const auto start = Clock::now();
    const Response response = Fetch(server.Url("/slow"));
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_EQ(response.error, FetchError::Timeout);
    EXPECT_EQ(response.message, "No complete answer from " + server.Url("/slow") + " within 1 s.");
    EXPECT_EQ(response.body, "");
}

TEST_F(FetcherTest, AClosedPortRefusesTheConnection) {
    std::string url = std::make_unique<LocalHttpServer>()->Url("/");
    const Response response = Fetch(url);
    EXPECT_EQ(response.error, FetchError::Refused) << response.message;
}

TEST_F(FetcherTest, ASelfSignedCertificateIsRefused) {
    testing::LocalTlsServer tlsServer;
    const Response response = Fetch(tlsServer.Url());
    EXPECT_EQ(response.error, FetchError::Tls) << response.message;
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(tlsServer.Handshakes(), 0);
}

// Six sites, four requests each, every answer held back a while: never more than two requests
// at one site nor eight in all, and all of them answered.
TEST_F(FetcherTest, RequestsRunSideBySideWithinTheLimits) {
    struct Site {
        LocalHttpServer server;
        std::atomic<int> now{0}, most{0};
    };
    std::vector<std::unique_ptr<Site>> sites;
    std::atomic<int> allNow{0}, allMost{0};
    auto raise = [](std::atomic<int>& most, int value) {
        for (int seen = most; value > seen && !most.compare_exchange_weak(seen, value);) {}
    };
    std::vector<Request> requests;
    for (int s = 0; s < 6; ++s) {
        Site& site = *sites.emplace_back(std::make_unique<Site>());
        site.server.Handle("/held", [&](const LocalHttpServer::Received&) {
            raise(site.most, ++site.now);
            raise(allMost, ++allNow);
            std::this_thread::sleep_for(200ms);
            --site.now;
            --allNow;
            return Reply::Page("done");
        });
        for (int r = 0; r < 4; ++r) requests.push_back({site.server.Url("/held")});
    }

    Fetcher fetcher(UserAgent(web::ProductSite), limits);
    std::vector<Fetcher::Progress> progress;
    int answered = 0;
    fetcher.Run(
        requests,
        [&](std::size_t, Response response) {
            EXPECT_EQ(response.body, "done") << response.message;
            ++answered;
        },
        [&](const Fetcher::Progress& p) { progress.push_back(p); });

    EXPECT_EQ(answered, 24);
    ASSERT_EQ(progress.size(), 24u);
    EXPECT_EQ(progress.back().finished, 24u);
    EXPECT_EQ(progress.back().total, 24u);
    for (const auto& site : sites) EXPECT_EQ(site->most, MaxRequestsPerHost);
    EXPECT_EQ(allMost, MaxRequestsAtOnce);
}

// Each answer of a chain adds the chain's next request: the added requests are answered in the
// same run, taking turns with the given ones still waiting at the same site rather than waiting
// behind all of them, and are counted in the progress.
TEST_F(FetcherTest, RequestsAddedFromACallbackAreAnsweredInTheSameRunTakingTurnsWithTheWaiting) {
    server.Handle("/given", Reply::Page("given").After(100ms));
    server.Handle("/added", Reply::Page("added").After(100ms));
    std::vector<Request> requests(6, Request{server.Url("/given")});
    Fetcher fetcher(UserAgent(web::ProductSite), limits);
    std::vector<std::string> order;
    std::size_t added = 0;
    Fetcher::Progress last;
    fetcher.Run(
        requests,
        [&](std::size_t index, Response response) {
            order.push_back(response.body);
            if (index < 2) {
                EXPECT_EQ(fetcher.Add({server.Url("/added")}), requests.size() + added++);
            }
        },
        [&](const Fetcher::Progress& progress) { last = progress; });

    // Two at a time at one site, each answer after 100 ms: the two added start among the given
    // ones, so the last two answers are given ones.
    EXPECT_EQ(order.size(), 8u);
    EXPECT_EQ(std::count(order.begin(), order.end(), "added"), 2);
    EXPECT_EQ(order.back(), "given");
    EXPECT_EQ(order[order.size() - 2], "given");
    EXPECT_EQ(last.finished, 8u);
    EXPECT_EQ(last.total, 8u);
}

// Slow work on an answer goes to another thread: the run waits for its task though no request is
// left, the task runs on the run's own thread and may ask one more, and the transfers go on
// meanwhile (the quick answers come while the work is still under way).
TEST_F(FetcherTest, WorkDeliveredFromAnotherThreadKeepsTheRunAndMayAddRequests) {
    server.Handle("/first", Reply::Page("first"));
    server.Handle("/quick", Reply::Page("quick").After(50ms));
    server.Handle("/after", Reply::Page("after"));
    Fetcher fetcher(UserAgent(web::ProductSite), limits);
    const std::thread::id runThread = std::this_thread::get_id();
    std::vector<std::string> order;
    std::thread worker;
    fetcher.Run({{server.Url("/first")}, {server.Url("/quick")}}, [&](std::size_t, Response response) {
        order.push_back(response.body);
        if (response.body != "first") return;
        fetcher.Expect();
        worker = std::thread([&] {
            std::this_thread::sleep_for(300ms);
            fetcher.Deliver([&] {
                EXPECT_EQ(std::this_thread::get_id(), runThread);
                order.push_back("delivered");
                fetcher.Add({server.Url("/after")});
            });
        });
    });
    worker.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "quick", "delivered", "after"}));
}

// Cancelled from another thread while two requests are held at the site and four wait: the
// answered one keeps its body, the other six are cancelled with nothing of theirs delivered.
TEST_F(FetcherTest, CancelAnswersEveryUnfinishedRequestAsCancelled) {
    std::atomic<int> held{0};
    server.Handle("/quick", Reply::Page("quick"));
    server.Handle("/held", [&](const LocalHttpServer::Received&) {
        ++held;
        return Reply::Page("too late").After(5s);
    });
    std::vector<Request> requests{{server.Url("/quick")}};
    for (int r = 0; r < 6; ++r) requests.push_back({server.Url("/held")});

    Fetcher fetcher(UserAgent(web::ProductSite), Limits{10s, 1000});
    std::thread canceller([&] {
        while (held < 2) std::this_thread::sleep_for(10ms);
        fetcher.Cancel();
    });
    const auto start = Clock::now();
    const std::vector<Response> responses = FetchAll(requests, &fetcher);
    canceller.join();

    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_EQ(responses[0].body, "quick");
    for (std::size_t r = 1; r < responses.size(); ++r) {
        EXPECT_EQ(responses[r].error, FetchError::Cancelled);
        EXPECT_EQ(responses[r].message, "Fetching " + server.Url("/held") + " was cancelled.");
        EXPECT_EQ(responses[r].body, "");
    }
    EXPECT_EQ(held, 2);

    const int connections = server.Connections();
    EXPECT_EQ(FetchAll({{server.Url("/quick")}}, &fetcher).at(0).error, FetchError::Cancelled);
    EXPECT_EQ(server.Connections(), connections);
}

}  // namespace
}  // namespace kiv::net
