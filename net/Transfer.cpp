#include "net/Transfer.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Ascii.h"

namespace kiv::net {

namespace {

bool IsTlsFailure(CURLcode result) {
    switch (result) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_SHUTDOWN_FAILED: return true;
    default: return false;
    }
}

// The status of a status line ("HTTP/1.1 301 Moved"), or 0 for any other line.
long StatusOfLine(std::string_view line) {
    if (!line.starts_with("HTTP/")) return 0;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    return std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
}

// `location` made absolute against the address that sent it.
std::string Resolved(const std::string& base, const std::string& location) {
    CURLU* parts = curl_url();
    char* absolute = nullptr;
    std::string resolved = location;
    if (curl_url_set(parts, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(parts, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_URL, &absolute, 0) == CURLUE_OK) {
        resolved = absolute;
    }
    curl_free(absolute);
    curl_url_cleanup(parts);
    return resolved;
}

}  // namespace

Response Failure(const std::string& url, FetchError error, std::string message) {
    Response response;
    response.finalUrl = url;
    response.error = error;
    response.message = std::move(message);
    return response;
}

Transfer::Transfer(const Request& request, const std::string& userAgent, const Limits& limits)
    : url_(request.url), limits_(limits), easy_(curl_easy_init()), wantBody_(request.wantBody) {
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_NOBODY, request.method == Request::Method::Head ? 1L : 0L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, userAgent.c_str());
    // Only the web, on the first address and on every address a redirect leads to.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, long(MaxRedirects));
    // libcurl's defaults, written out because they must never change.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, long(limits.timeout.count()));
    // A declared size over the limit is refused before the body comes, an undeclared one as it
    // arrives (Receive); a HEAD request only hears of the size. Compressed bodies count unpacked.
    if (request.method == Request::Method::Get && wantBody_) {
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    }
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, detail_);
    // Signals cannot interrupt a name lookup in a program with threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
}

Transfer::~Transfer() { curl_easy_cleanup(easy_); }

std::size_t Transfer::Receive(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    const std::size_t bytes = size * count;
    if (!self.wantBody_) {
        self.bodyStopped_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (self.body_.size() + bytes > self.limits_.maxBodyBytes) {
        self.tooBig_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    self.body_.append(data, bytes);
    return bytes;
}

// Each answer on the way starts with its status line; libcurl hands over the headers of the
// redirects it follows as well as those of the last answer.
std::size_t Transfer::ReceiveHeader(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (const long status = StatusOfLine(line)) {
        // An interim answer (100 Continue) is followed by the real one for the same address.
        if (!self.hops_.empty() && self.hops_.back().status < 200) self.hops_.pop_back();
        const std::string url = self.hops_.empty() ? self.url_ : self.hops_.back().location;
        self.hops_.push_back({url, status, {}});
    } else if (!self.hops_.empty() && ToLowerAscii(std::string(line.substr(0, 9))) == "location:") {
        std::string_view location = line.substr(9);
        while (!location.empty() && location.front() == ' ') location.remove_prefix(1);
        self.hops_.back().location = Resolved(self.hops_.back().url, std::string(location));
    }
    return bytes;
}

Response Transfer::Finish(CURLcode result) {
    const FetchError error = ErrorOf(result);
    if (error != FetchError::None) return Failure(url_, error, MessageFor(error));

    Response response;
    const char* finalUrl = nullptr;
    const char* contentType = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &finalUrl);
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType);
    response.finalUrl = finalUrl ? finalUrl : url_;
    if (contentType) response.contentType = contentType;
    response.body = std::move(body_);
    response.hops = std::move(hops_);
    return response;
}

FetchError Transfer::ErrorOf(CURLcode result) const {
    if (IsTlsFailure(result)) return FetchError::Tls;
    switch (result) {
    case CURLE_OK: return FetchError::None;
    case CURLE_COULDNT_RESOLVE_HOST: return FetchError::NoSuchHost;
    case CURLE_COULDNT_CONNECT: return FetchError::Refused;
    case CURLE_OPERATION_TIMEDOUT: return FetchError::Timeout;
    case CURLE_TOO_MANY_REDIRECTS: return FetchError::TooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED: return FetchError::TooBig;
    case CURLE_WRITE_ERROR:
        if (bodyStopped_) return FetchError::None;
        return tooBig_ ? FetchError::TooBig : FetchError::Other;
    // The first address was checked before, so this is where a redirect led.
    case CURLE_UNSUPPORTED_PROTOCOL: return FetchError::NotHttp;
    default: return FetchError::Other;
    }
}

std::string Transfer::MessageFor(FetchError error) const {
    switch (error) {
    case FetchError::NoSuchHost: return "Could not find the host of " + url_ + ".";
    case FetchError::Refused: return "Could not connect to " + url_ + ": the site refused or cannot be reached.";
    case FetchError::Timeout:
        return "No complete answer from " + url_ + " within " + DurationText(limits_.timeout) + ".";
    case FetchError::Tls: return "The secure connection to " + url_ + " could not be trusted: " + detail_;
    case FetchError::TooManyRedirects: return url_ + " redirects more than " + std::to_string(MaxRedirects) + " times.";
    case FetchError::TooBig:
        return "The answer from " + url_ + " is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes.";
    case FetchError::NotHttp: return url_ + " redirects to an address that is neither http nor https.";
    default: return "Could not fetch " + url_ + ": " + detail_;
    }
}

}  // namespace kiv::net
