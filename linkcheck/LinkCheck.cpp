/*
 * Collapses repeated addresses, asks each distinct one with HEAD in one Fetcher run, asks again
 * with GET in a second run the ones AskAgainWithGet picks, and copies each classified answer to
 * every place its address was given.
 */
#include "linkcheck/LinkCheck.h"

#include <map>
#include <utility>

#include "linkcheck/LinkVerdict.h"

namespace kiv {

// Only the number of requests at once differs from a default Limits.
net::Limits LinkCheckLimits() {
    net::Limits limits;
    limits.requestsAtOnce = 16;
    return limits;
}

LinkCheck::LinkCheck(std::string userAgent, net::Limits limits) : fetcher_(std::move(userAgent), limits) {}

std::vector<LinkResult> LinkCheck::Run(const std::vector<std::string>& urls, const OnLink& onLink) {
    // Each address once: `asked` holds the distinct ones, `placesOf` where each was given.
    std::vector<std::string> asked;
    std::map<std::string, std::vector<std::size_t>> placesOf;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // For [a, b, a], asked becomes [a, b] and placesOf[a] becomes {0, 2}.
        auto& places = placesOf[urls[i]];
        if (places.empty()) asked.push_back(urls[i]);
        places.push_back(i);
    }
    std::vector<LinkResult> results(urls.size());
    auto finish = [&](const std::string& url, const net::Response& response) {
        const LinkResult result = Classify(url, response);
        for (std::size_t place : placesOf[url]) {
            results[place] = result;
            if (onLink) onLink(place, result);
        }
    };

    std::vector<net::Request> heads;
    for (const std::string& url : asked) heads.push_back({url, net::Request::Method::Head, false});
    std::vector<net::Request> gets;
    // GETs are only collected here, and the second run starts once every HEAD is answered; after
    // Cancel the fetcher stays cancelled, so each of them ends as not checked.
    fetcher_.Run(heads, [&](std::size_t index, net::Response response) {
        if (AskAgainWithGet(response)) gets.push_back({asked[index], net::Request::Method::Get, false});
        else finish(asked[index], response);
    });
    fetcher_.Run(gets, [&](std::size_t index, net::Response response) { finish(gets[index].url, response); });
    return results;
}

}  // namespace kiv
