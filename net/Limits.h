#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace kiv::net {

// Fixed, so no caller can make the program a burden on a site or follow a chain without end.
inline constexpr int MaxRedirects = 5;
inline constexpr int MaxRequestsAtOnce = 8;
inline constexpr int MaxRequestsPerHost = 2;  // a host is scheme, name and port

// What one request may cost; tests make them small to reach them quickly.
struct Limits {
    std::chrono::milliseconds timeout{10'000};  // for the whole request, redirects included
    std::size_t maxBodyBytes = 1024 * 1024;
    // A batch that only asks whether addresses answer may run wider; the limit per host stays.
    int requestsAtOnce = MaxRequestsAtOnce;
};

// "10 s", or "250 ms" for a time that is no whole number of seconds: how messages name a limit.
inline std::string DurationText(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace kiv::net
