/*
 * Turns a fetcher's answer into a LinkResult. Transport errors and final statuses map straight to
 * states. A redirected answer is then looked at again, for a landing on a login page or for a
 * chain of permanent moves whose end becomes the offered new address. AskAgainWithGet picks the
 * HEAD answers that get a GET.
 */
#include "linkcheck/LinkVerdict.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "base/AddressParts.h"
#include "base/Ascii.h"

namespace kiv {
namespace {

using net::FetchError;

bool IsPermanent(long status) { return status == 301 || status == 308; }

// The path of an address, lower-cased ("/" when it has none), and its query apart.
struct Place {
    std::string path;
    std::string query;
};

// An address that does not split counts as the root with no query, so it is taken for a front page
// and never for a login page.
Place PlaceOf(const std::string& url) {
    const std::optional<AddressParts> parts = SplitAddress(url);
    if (!parts) return {"/", ""};
    Place place{ToLowerAscii(parts->path), parts->query.value_or("")};
    if (place.path.empty()) place.path = "/";
    return place;
}

bool IsFrontPage(const std::string& url) {
    const Place place = PlaceOf(url);
    // The path is lower-cased, so "/Index.HTML" matches, while "/index.html?id=3" does not because
    // of its query.
    static constexpr std::array<std::string_view, 5> Fronts{"/", "/index.html", "/index.htm", "/index.php", "/home"};
    return place.query.empty() && std::find(Fronts.begin(), Fronts.end(), place.path) != Fronts.end();
}

bool IsLoginPage(const std::string& url) {
    const std::string path = PlaceOf(url).path;
    static constexpr std::array<std::string_view, 6> Words{"login", "log-in", "signin", "sign-in", "logon", "/auth"};
    // A plain substring test, so "/blog/login-tips" also counts as a login page.
    return std::any_of(Words.begin(), Words.end(), [&](std::string_view word) { return path.find(word) != path.npos; });
}

LinkResult Failure(const std::string& url, LinkState state, std::string why, long status = 0) {
    return {url, state, status, {}, std::move(why)};
}

LinkResult FromError(const std::string& url, const net::Response& response) {
    switch (response.error) {
    case FetchError::Tls: return Failure(url, LinkState::TlsError, response.message);
    case FetchError::NoSuchHost: return Failure(url, LinkState::NoSuchHost, response.message);
    case FetchError::Timeout: return Failure(url, LinkState::Timeout, response.message);
    case FetchError::NotHttp:
        // Only a refusal made before any hop, whose message the fetcher starts with "Only http",
        // is a link not checked; a redirect on to another scheme is a failure.
        if (response.hops.empty() && response.message.starts_with("Only http"))
            return Failure(url, LinkState::NotChecked, "only http and https links are checked");
        return Failure(url, LinkState::Failed, response.message);
    case FetchError::Cancelled: return Failure(url, LinkState::NotChecked, "the check was cancelled");
    default: return Failure(url, LinkState::Failed, response.message);
    }
}

LinkResult FromStatus(const std::string& url, long status) {
    if (status >= 200 && status < 300) return {.url = url, .state = LinkState::Ok, .status = status};
    if (status == 401 || status == 403) return {.url = url, .state = LinkState::NeedsLogin, .status = status};
    if (status == 404 || status == 410) return Failure(url, LinkState::Gone, "the site no longer has it", status);
    if (status >= 500) return Failure(url, LinkState::ServerError, "the site could not answer", status);
    // Any other status, a final 3xx or a 400 among them, ends as Failed.
    return Failure(url, LinkState::Failed, "the site answered with status " + std::to_string(status), status);
}

}  // namespace

LinkResult Classify(const std::string& url, const net::Response& response) {
    if (!response.Answered()) return FromError(url, response);
    LinkResult result = FromStatus(url, response.status);
    const std::vector<net::Hop>& hops = response.hops;
    const bool redirected = hops.size() > 1;
    if (!redirected) return result;

    const std::string& landing = hops.back().url;
    // A link that itself points at a login page keeps Ok. Otherwise the status shown becomes the
    // first hop's redirect status, not the login page's 200.
    if (IsLoginPage(landing) && !IsLoginPage(url) && result.state == LinkState::Ok) {
        result.state = LinkState::NeedsLogin;
        result.status = hops.front().status;
        result.why = "sent to a login page";
        return result;
    }
    if (result.state != LinkState::Ok || !IsPermanent(hops.front().status)) return result;

    // Only the permanent moves from the first answer on say where the link lives now; a
    // temporary redirect after them may change by the day.
    size_t lastPermanent = 0;
    while (lastPermanent + 1 < hops.size() && IsPermanent(hops[lastPermanent + 1].status)) ++lastPermanent;
    // For hops 301, 308, 302, 200 the loop stops at index 1, so the new address is where the 308
    // pointed, not where the 302 led.
    const std::string& moved = hops[lastPermanent].location;
    result.state = LinkState::Moved;
    result.status = hops.front().status;
    // A move that lands on the front page of a link that was not one gets only a reason, no new
    // address.
    if (IsFrontPage(landing) && !IsFrontPage(url)) result.why = "sent to the site's front page";
    else result.newUrl = moved;
    return result;
}

bool AskAgainWithGet(const net::Response& head) {
    // An unanswered HEAD is retried only for FetchError::Other; an address that is not a web
    // address also ends as Other, so its GET is refused again before any connection.
    if (!head.Answered()) return head.error == FetchError::Other;
    const long status = head.status;
    return status == 400 || status == 403 || status == 405 || status == 406 || status == 501;
}

}  // namespace kiv
