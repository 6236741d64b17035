#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "net/Limits.h"
#include "net/Request.h"
#include "net/Response.h"

namespace kiv::net {

// One request on its way: its libcurl handle, set up within the limits, and the body as it
// arrives. The Fetcher drives it and asks for the answer once libcurl is done.
class Transfer {
public:
    Transfer(const Request& request, const std::string& userAgent, const Limits& limits);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* Handle() const { return easy_; }
    const std::string& Url() const { return url_; }
    // The answer, given how libcurl ended the transfer.
    Response Finish(CURLcode result);

private:
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    FetchError ErrorOf(CURLcode result) const;
    std::string MessageFor(FetchError error) const;

    std::string url_;
    Limits limits_;
    CURL* easy_;
    bool wantBody_;
    std::string body_;
    bool tooBig_ = false;
    bool bodyStopped_ = false;  // the body began and was not wanted
    std::vector<Hop> hops_;
    char detail_[CURL_ERROR_SIZE] = {};
};

// The answer to a request that never reached, or did not finish, its transfer.
Response Failure(const std::string& url, FetchError error, std::string message);

}  // namespace kiv::net
