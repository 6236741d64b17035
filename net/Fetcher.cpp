#include "net/Fetcher.h"

#include <curl/curl.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/AddressParts.h"
#include "net/RequestQueue.h"
#include "net/Transfer.h"

namespace kiv::net {

namespace {

// Where a request goes first, as "scheme://host:port", or why it goes nowhere. Decided before
// any connection, so an address of another kind never leaves the program.
struct Destination {
    std::string host;
    std::optional<Response> refusal;
};

Destination DestinationOf(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") {
        return {
            {},
            Failure(url, FetchError::NotHttp, "Only http and https addresses can be fetched, not \"" + url + "\".")};
    }
    const std::optional<AddressParts> parts = SplitAddress(url);
    if (!parts || !parts->authority || parts->host.empty())
        return {{}, Failure(url, FetchError::Other, url + " is not a web address.")};
    const std::string port = !parts->port.empty() ? parts->port : scheme == "https" ? "443" : "80";
    return {scheme + "://" + parts->HostInAddress() + ":" + port, std::nullopt};
}

}  // namespace

Fetcher::Fetcher(std::string userAgent, Limits limits) : userAgent_(std::move(userAgent)), limits_(limits) {
    // Paired with curl_global_cleanup in the destructor, once per Fetcher.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Run keeps to the limits by the first address; these keep redirects to them too.
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, long(limits_.requestsAtOnce));
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, long(MaxRequestsPerHost));
}

Fetcher::~Fetcher() {
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void Fetcher::Cancel() {
    // The wakeup ends a poll at once, so Run sees the flag without waiting out its 1000 ms.
    cancelled_ = true;
    curl_multi_wakeup(multi_);
}

// The requests of the Run under way: those given and those added since, by their index.
struct Fetcher::Batch {
    std::vector<Request> requests;
    std::list<std::size_t> added;  // not yet looked at
};

void Fetcher::Expect() { ++expected_; }

void Fetcher::Deliver(std::function<void()> task) {
    {
        std::lock_guard lock(deliveredMutex_);
        delivered_.push_back(std::move(task));
    }
    // The wakeup is sent outside the lock and lets Run pick up the task before its poll would time
    // out.
    curl_multi_wakeup(multi_);
}

std::size_t Fetcher::Add(Request request) {
    // With three requests given, the first Add returns 3; the request is checked on the loop's
    // next pass.
    const std::size_t index = batch_->requests.size();
    batch_->requests.push_back(std::move(request));
    batch_->added.push_back(index);
    return index;
}

void Fetcher::Run(const std::vector<Request>& requests, const OnFinished& onFinished, const OnProgress& onProgress) {
    Batch batch{requests, {}};
    batch_ = &batch;
    auto takeDelivered = [&] {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(deliveredMutex_);
            tasks.swap(delivered_);
        }
        return tasks;
    };
    // Drops tasks delivered after a cancelled Run had returned, so they never run in this one.
    takeDelivered();  // left from a run that was cancelled
    expected_ = 0;
    Progress progress{0, requests.size()};
    auto answer = [&](std::size_t index, Response response) {
        onFinished(index, std::move(response));
        ++progress.finished;
        // Total follows the batch as it grows: three given and one added by the first answer
        // report 1 of 4.
        progress.total = batch.requests.size();
        if (onProgress) onProgress(progress);
    };
    auto cancelled = [](const std::string& url) {
        return Failure(url, FetchError::Cancelled, "Fetching " + url + " was cancelled.");
    };

    RequestQueue queue(limits_.requestsAtOnce);
    auto check = [&](std::size_t index, RequestQueue::Origin origin) {
        Destination destination = DestinationOf(batch.requests[index].url);
        if (destination.refusal) {
            answer(index, std::move(*destination.refusal));
        } else {
            queue.Wait(index, std::move(destination.host), origin);
        }
    };
    for (std::size_t index = 0; index < requests.size(); ++index) check(index, RequestQueue::Origin::Given);

    struct Running {
        std::size_t index;
        std::unique_ptr<Transfer> transfer;
    };
    std::map<CURL*, Running> running;
    auto start = [&] {
        while (const std::optional<std::size_t> index = queue.StartNext()) {
            auto transfer = std::make_unique<Transfer>(batch.requests[*index], userAgent_, limits_);
            CURL* handle = transfer->Handle();
            curl_multi_add_handle(multi_, handle);
            running.emplace(handle, Running{*index, std::move(transfer)});
        }
    };
    // Answering one may add another, so each is taken off before it is handled.
    auto takeAdded = [&](const auto& handle) {
        // Loops until empty, so a request added while another is handled is handled in the same
        // call.
        while (!batch.added.empty()) {
            const std::size_t index = batch.added.front();
            batch.added.pop_front();
            handle(index);
        }
    };
    while (!cancelled_) {
        for (const auto& task : takeDelivered()) {
            --expected_;
            task();
        }
        takeAdded([&](std::size_t index) { check(index, RequestQueue::Origin::Added); });
        start();
        // Nothing waits either: a waiting request would have started.
        if (running.empty() && expected_ == 0) break;

        int stillRunning = 0;
        // Waits up to 1000 ms for socket activity or a wakeup; a timeout only brings the loop
        // round to check the flag and the queue again.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode result = message->data.result;
            // extract keeps the Transfer alive until the end of this pass, after its handle has
            // left the multi handle; the queue hears of the end before the answer, which may Add.
            auto done = running.extract(message->easy_handle);
            curl_multi_remove_handle(multi_, done.key());
            queue.Finish(done.mapped().index);
            answer(done.mapped().index, done.mapped().transfer->Finish(result));
        }
    }

    // After a cancellation, the handles still running are removed here, and their Transfers go
    // with running when Run returns.
    for (auto& [handle, unfinished] : running) {
        curl_multi_remove_handle(multi_, handle);
        answer(unfinished.index, cancelled(unfinished.transfer->Url()));
    }
    for (const std::size_t index : queue.TakeWaiting()) answer(index, cancelled(batch.requests[index].url));
    // A cancelled answer may still Add; takeAdded answers those as cancelled too.
    takeAdded([&](std::size_t index) { answer(index, cancelled(batch.requests[index].url)); });
    takeDelivered();
    expected_ = 0;
    // Reset so that Add cannot reach this batch, which lives on Run's stack, once Run has
    // returned.
    batch_ = nullptr;
}

}  // namespace kiv::net
