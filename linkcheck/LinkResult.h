#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "portal/LinkHistory.h"

namespace kiv {

// How one link answered a check.
enum class LinkState {
    Ok,
    Moved,        // moved for good (301, 308)
    Gone,         // 404, 410
    NeedsLogin,   // 401, 403, or sent to a login page
    ServerError,  // 5xx
    TlsError,
    NoSuchHost,
    Timeout,
    Failed,      // any other failure: refused, reset, a redirect loop, another status
    NotChecked,  // not http or https, or the check was cancelled before it
};

// Whether the state speaks against the link. A page behind a login or one that moved is there.
inline bool IsFailure(LinkState state) {
    switch (state) {
    case LinkState::Gone:
    case LinkState::ServerError:
    case LinkState::TlsError:
    case LinkState::NoSuchHost:
    case LinkState::Timeout:
    case LinkState::Failed: return true;
    default: return false;
    }
}

struct LinkResult {
    std::string url;
    LinkState state = LinkState::NotChecked;
    long status = 0;          // of the last answer; 0 without one
    std::string newUrl = {};  // for a permanent move worth following; empty otherwise
    std::string why = {};     // what went wrong, or why a move offers no new address
    bool dead = false;        // failed twice at least a day apart (LinkHistory)
    bool failedOnce = false;
};

// "OK", "moved for good", "gone (404)", ... Inline, so a window can say it without linking the
// network.
inline std::string StateText(const LinkResult& result) {
    const std::string status = result.status ? " (" + std::to_string(result.status) + ")" : "";
    switch (result.state) {
    case LinkState::Ok: return "OK";
    case LinkState::Moved: return "moved for good" + status;
    case LinkState::Gone: return "gone" + status;
    case LinkState::NeedsLogin: return "needs a login" + status;
    case LinkState::ServerError: return "server error" + status;
    case LinkState::TlsError: return "TLS error";
    case LinkState::NoSuchHost: return "no such host";
    case LinkState::Timeout: return "timeout";
    case LinkState::Failed: return "failed" + status;
    case LinkState::NotChecked: return "not checked";
    }
    return {};
}

// "dead", "failed once" or nothing.
inline std::string VerdictText(const LinkResult& result) {
    return result.dead ? "dead" : result.failedOnce ? "failed once" : "";
}

// Records every checked result in the history at `now` and marks each dead or failed once by it.
// Results not checked leave the history alone. Inline, like the texts.
inline void ApplyHistory(std::vector<LinkResult>& results, LinkHistory& history, int64_t now) {
    for (LinkResult& result : results) {
        if (result.state == LinkState::NotChecked) continue;
        RecordCheck(history, result.url, IsFailure(result.state), now);
        result.dead = IsDead(history, result.url);
        result.failedOnce = FailedBefore(history, result.url);
    }
}

}  // namespace kiv
