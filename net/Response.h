#pragma once

#include <string>
#include <vector>

namespace kiv::net {

// Why a request got no answer. An answer that is an HTTP error (404, 500) is not one of them:
// it is an answer, with its status.
enum class FetchError {
    None,
    NoSuchHost,
    Refused,
    Timeout,
    Tls,
    TooManyRedirects,
    TooBig,
    NotHttp,
    Cancelled,
    Other,
};

// One answer on the way to the last: its address, its status and where it sent on to (an
// absolute address; empty when it sent nowhere).
struct Hop {
    std::string url;
    long status = 0;
    std::string location;
    bool operator==(const Hop&) const = default;
};

// What came back for one request: the whole answer, or an error and nothing of the answer.
struct Response {
    long status = 0;
    std::string finalUrl;  // where the redirects ended
    std::string contentType;
    std::string body;       // the bytes as sent
    std::vector<Hop> hops;  // every answer in order, redirects first, the last one the final
    FetchError error = FetchError::None;
    std::string message;  // for the user, naming the address; empty without an error

    bool Answered() const { return error == FetchError::None; }
};

}  // namespace kiv::net
