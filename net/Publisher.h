#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "portal/PublishDestination.h"

namespace kiv::net {

enum class PublishError {
    None,
    NoSuchHost,
    Refused,
    AuthenticationFailed,
    NoSuchFolder,
    PermissionDenied,
    NoSpace,
    Timeout,
    UnknownHostKey,
    ChangedHostKey,
    Tls,
    CleartextPassword,  // refused before the password left: it would have crossed the network unencrypted
    Cancelled,
    Other,
};

struct PublishOutcome {
    PublishError error = PublishError::None;
    std::string message;  // for the user: what happened and where; never holds a secret
    int attempts = 0;

    bool Done() const { return error == PublishError::None; }
};

struct PublishOptions {
    // The password (SFTP, WebDAV, FTP) or secret key (S3). Empty: ~/.netrc is read, and SFTP
    // relies on the agent and the key files.
    std::string password;
    std::string knownHostsFile;  // empty: ~/.ssh/known_hosts
    std::string sshKeyFile;      // empty: the first of ~/.ssh/id_ed25519, id_ecdsa, id_rsa
    std::string caFile;          // certificates trusted besides the system's (a server of one's own)
    // A password (given, or from ~/.netrc) goes over http:// WebDAV or plain ftp:// to another
    // machine only when the user allows it: anyone on the way can read it there.
    bool allowCleartextPassword = false;
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::seconds stallTimeout{30};  // no byte moving for this long ends an attempt
    std::chrono::milliseconds retryPause{2000};
    int retries = 2;  // of a transient failure: a dropped connection, a timeout, a server error
};

// Publishes a page to a destination so that it is there whole or not at all: the page goes to a
// temporary name beside its place and is then renamed over the old page (a folder through the
// atomic writer; SFTP renames, WebDAV MOVE with Overwrite, FTP RNFR/RNTO; an S3 PUT is whole by
// itself). When anything fails before that rename, the old page stays as it was.
//
// A password is never sent unencrypted to another machine unless the options allow it: such a
// publish is refused before any connection. TLS certificates are always verified. An SFTP host is checked against known_hosts: a changed
// key is refused, a host seen for the first time is put to AskHostKey with its fingerprint and
// added to known_hosts when it says yes (no AskHostKey: refused). SSH logs in with the agent,
// then the key file, then the password.
class Publisher {
public:
    using AskHostKey = std::function<bool(const std::string& host, const std::string& fingerprint)>;
    // Bytes of the page sent in the current attempt, out of all of them.
    using OnProgress = std::function<void(std::size_t sent, std::size_t total)>;

    explicit Publisher(PublishOptions options, AskHostKey askHostKey = {});

    // Blocks until the page is published or the publish failed; run it off the thread of a window.
    PublishOutcome Publish(const PublishDestination& dest, std::string_view page, const OnProgress& onProgress = {});

    // Safe from any thread and from the progress callback: the publish ends as cancelled, the old
    // page stays.
    void Cancel() { cancelled_ = true; }

private:
    PublishOutcome PublishRemote(const PublishDestination& dest, std::string_view page, const OnProgress& onProgress);

    PublishOptions options_;
    AskHostKey askHostKey_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace kiv::net
