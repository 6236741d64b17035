#pragma once

#include <curl/curl.h>

#include <string>

#include "net/Publisher.h"

namespace kiv::net {

// What one failed attempt at publishing left behind: how libcurl ended it, what the server said,
// and the names its message is made of.
struct FailureFacts {
    PublishKind kind = PublishKind::Folder;
    PublishError verdict = PublishError::None;  // reached before libcurl's result (a host key, an HTTP status)
    CURLcode result = CURLE_OK;
    long ftpCode = 0;
    std::string ftpReply;  // an FTP server's last reply, which says why it refused

    std::string host;         // as an address writes it
    std::string knownHost;    // the host's name in known_hosts, as a shell argument
    std::string folder;       // the destination's address
    std::string where;        // the page's address there
    std::string detail;       // libcurl's words
    std::string fingerprint;  // of the host key the server showed
    long stallSeconds = 0;
    long connectSeconds = 0;
};

// The verdict, or else what libcurl's result means for this kind of destination.
PublishError ErrorOf(const FailureFacts& facts);

// Whether another try makes sense: a dropped connection, a timeout, an SSH failure.
bool MayPass(CURLcode result);

// The message for the user: what happened and where; never holds a secret.
std::string MessageOf(PublishError error, const FailureFacts& facts);

}  // namespace kiv::net
