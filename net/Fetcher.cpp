#include "net/Fetcher.h"

#include <curl/curl.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/Ascii.h"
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
    const std::string scheme = ToLowerAscii(url.substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https") {
        return {
            {},
            Failure(url, FetchError::NotHttp, "Only http and https addresses can be fetched, not \"" + url + "\".")};
    }
    CURLU* parts = curl_url();
    char* host = nullptr;
    char* port = nullptr;
    Destination destination;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        destination.host = scheme + "://" + host + ":" + port;
    } else {
        destination.refusal = Failure(url, FetchError::Other, url + " is not a web address.");
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return destination;
}

}  // namespace

Fetcher::Fetcher(std::string userAgent, Limits limits) : userAgent_(std::move(userAgent)), limits_(limits) {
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
    cancelled_ = true;
    curl_multi_wakeup(multi_);
}

void Fetcher::Run(const std::vector<Request>& requests, const OnFinished& onFinished, const OnProgress& onProgress) {
    Progress progress{0, requests.size()};
    auto answer = [&](std::size_t index, Response response) {
        onFinished(index, std::move(response));
        ++progress.finished;
        if (onProgress) onProgress(progress);
    };
    auto cancelled = [](const std::string& url) {
        return Failure(url, FetchError::Cancelled, "Fetching " + url + " was cancelled.");
    };

    struct Waiting {
        std::size_t index;
        std::string host;
    };
    std::list<Waiting> waiting;
    for (std::size_t index = 0; index < requests.size(); ++index) {
        Destination destination = DestinationOf(requests[index].url);
        if (destination.refusal) {
            answer(index, std::move(*destination.refusal));
        } else {
            waiting.push_back({index, std::move(destination.host)});
        }
    }

    struct Running {
        std::size_t index;
        std::string host;
        std::unique_ptr<Transfer> transfer;
    };
    std::map<CURL*, Running> running;
    std::map<std::string, int> runningPerHost;
    while (!cancelled_ && (!waiting.empty() || !running.empty())) {
        for (auto next = waiting.begin();
             next != waiting.end() && running.size() < std::size_t(limits_.requestsAtOnce);) {
            if (runningPerHost[next->host] == MaxRequestsPerHost) {
                ++next;
                continue;
            }
            auto transfer = std::make_unique<Transfer>(requests[next->index], userAgent_, limits_);
            CURL* handle = transfer->Handle();
            curl_multi_add_handle(multi_, handle);
            ++runningPerHost[next->host];
            running.emplace(handle, Running{next->index, next->host, std::move(transfer)});
            next = waiting.erase(next);
        }

        int stillRunning = 0;
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode result = message->data.result;
            auto done = running.extract(message->easy_handle);
            curl_multi_remove_handle(multi_, done.key());
            --runningPerHost[done.mapped().host];
            answer(done.mapped().index, done.mapped().transfer->Finish(result));
        }
    }

    for (auto& [handle, unfinished] : running) {
        curl_multi_remove_handle(multi_, handle);
        answer(unfinished.index, cancelled(unfinished.transfer->Url()));
    }
    for (const Waiting& request : waiting) answer(request.index, cancelled(requests[request.index].url));
}

}  // namespace kiv::net
