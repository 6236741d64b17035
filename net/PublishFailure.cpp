#include "net/PublishFailure.h"

#include <string_view>

namespace kiv::net {
namespace {

using enum PublishError;

struct ResultRow {
    CURLcode result;
    PublishError error;
    PublishError overFtp;
    bool mayPass = false;
};

// libcurl's results that say more than "it failed"; any other is PublishError::Other. An FTP
// server refuses to enter a folder where SFTP refuses to write in it.
constexpr ResultRow Results[] = {
    {CURLE_COULDNT_RESOLVE_HOST, NoSuchHost, NoSuchHost},
    {CURLE_COULDNT_CONNECT, Refused, Refused},
    {CURLE_LOGIN_DENIED, AuthenticationFailed, AuthenticationFailed},
    {CURLE_REMOTE_FILE_NOT_FOUND, NoSuchFolder, NoSuchFolder},
    {CURLE_REMOTE_DISK_FULL, NoSpace, NoSpace},
    {CURLE_OPERATION_TIMEDOUT, Timeout, Timeout, true},
    {CURLE_ABORTED_BY_CALLBACK, Cancelled, Cancelled},
    {CURLE_PEER_FAILED_VERIFICATION, Tls, Tls},
    {CURLE_SSL_CONNECT_ERROR, Tls, Tls},
    {CURLE_SSL_CACERT_BADFILE, Tls, Tls},
    {CURLE_REMOTE_ACCESS_DENIED, PermissionDenied, NoSuchFolder},
    {CURLE_SEND_ERROR, Other, Other, true},
    {CURLE_RECV_ERROR, Other, Other, true},
    {CURLE_GOT_NOTHING, Other, Other, true},
    {CURLE_PARTIAL_FILE, Other, Other, true},
    {CURLE_SSH, Other, Other, true},
};

// The FTP results whose meaning is in the server's reply.
constexpr CURLcode FtpReplySays[] = {CURLE_UPLOAD_FAILED, CURLE_WEIRD_SERVER_REPLY};

const ResultRow* RowOf(CURLcode result) {
    for (const ResultRow& row : Results)
        if (row.result == result) return &row;
    return nullptr;
}

// An FTP server's refusal of an upload by its code, and by its words where the code is a general
// one (some servers give 550 or 451 with "quota" or "Permission denied").
PublishError FtpRefusal(long code, const std::string& reply) {
    if (code == 452 || code == 552 || reply.find("space") != std::string::npos ||
        reply.find("quota") != std::string::npos)
        return NoSpace;
    if (code == 553 || reply.find("ermission") != std::string::npos || reply.find("Read-only") != std::string::npos)
        return PermissionDenied;
    return Other;
}

// Which message an error gets where it has more than one.
enum class When {
    Always,
    OverFtp,
    SftpUploadEnded,   // the SFTP upload failed, and SFTP gives no reason
    FtpServerRefused,  // an FTP reply of 4xx or 5xx says why
    FtpDataCut,        // the last FTP reply was a 1xx: the data connection closed before the reason came
};

struct MessageRow {
    PublishError error;
    When when;
    std::string_view text;  // {name} stands for the fact of that name
};

// The first row of the error whose condition holds gives the message.
constexpr MessageRow Messages[] = {
    {NoSuchHost, When::Always, "Could not find the host {host}."},
    {Refused, When::Always, "{host} refused the connection or cannot be reached."},
    {AuthenticationFailed, When::Always,
     "{host} did not accept the login: check the user name, the password or the key."},
    {NoSuchFolder, When::OverFtp, "There is no folder {folder}, or no permission to enter it."},
    {NoSuchFolder, When::Always, "There is no folder {folder}."},
    {PermissionDenied, When::Always, "No permission to write the page to {folder}."},
    {NoSpace, When::Always, "There is no space left for the page at {folder}."},
    {Timeout, When::Always,
     "{host} stopped answering (nothing moved for {stall} s, or no connection within {connect} s)."},
    {UnknownHostKey, When::Always, "The host key of {host} is not known yet; its fingerprint is {fingerprint}."},
    {ChangedHostKey, When::Always,
     "The host key of {host} has changed since it was trusted (it is now {fingerprint}). Someone may be between "
     "this machine and the server, so nothing was published. If the server has a new key, remove the old one "
     "(ssh-keygen -R {knownhost}) and publish again."},
    {Tls, When::Always, "The secure connection to {host} could not be trusted: {detail}"},
    {CleartextPassword, When::Always,
     "The password would cross the network unencrypted to {host}, where anyone on the way can read it, so "
     "nothing was sent. Publish over https://, ftps:// or sftp:// instead, or allow it explicitly."},
    {Cancelled, When::Always, "Publishing was cancelled."},
    {Other, When::SftpUploadEnded,
     "The server ended the upload to {folder} without saying why (SFTP gives no reason): the connection may have "
     "dropped, or its disk may be full or read-only."},
    {Other, When::FtpServerRefused, "Could not publish to {where}: the server said \"{reply}\"."},
    {Other, When::FtpDataCut,
     "The server ended the upload to {folder} without saying why: the connection may have dropped, or its disk "
     "may be full."},
    {Other, When::Always, "Could not publish to {where}: {detail}."},
};

bool Holds(When when, const FailureFacts& facts) {
    const bool ftp = facts.kind == PublishKind::Ftp;
    switch (when) {
    case When::Always: return true;
    case When::OverFtp: return ftp;
    case When::SftpUploadEnded:
        return facts.kind == PublishKind::Sftp && (facts.result == CURLE_UPLOAD_FAILED || facts.result == CURLE_SSH);
    case When::FtpServerRefused: return ftp && (facts.ftpReply.starts_with('4') || facts.ftpReply.starts_with('5'));
    case When::FtpDataCut: return ftp && facts.ftpReply.starts_with('1');
    }
    return false;
}

std::string FactNamed(std::string_view name, const FailureFacts& facts) {
    if (name == "host") return facts.host;
    if (name == "knownhost") return facts.knownHost;
    if (name == "folder") return facts.folder;
    if (name == "where") return facts.where;
    if (name == "detail") return facts.detail;
    if (name == "fingerprint") return facts.fingerprint;
    if (name == "reply") return facts.ftpReply;
    if (name == "stall") return std::to_string(facts.stallSeconds);
    if (name == "connect") return std::to_string(facts.connectSeconds);
    return std::string(name);
}

// The text with each {name} replaced by its fact; what a fact holds is never read as a {name}.
std::string Filled(std::string_view text, const FailureFacts& facts) {
    std::string message;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('{', at);
        const size_t close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            message += text.substr(at);
            break;
        }
        message += text.substr(at, open - at);
        message += FactNamed(text.substr(open + 1, close - open - 1), facts);
        at = close + 1;
    }
    return message;
}

}  // namespace

PublishError ErrorOf(const FailureFacts& facts) {
    if (facts.verdict != None) return facts.verdict;
    const bool ftp = facts.kind == PublishKind::Ftp;
    if (ftp)
        for (const CURLcode result : FtpReplySays)
            if (facts.result == result) return FtpRefusal(facts.ftpCode, facts.ftpReply);
    const ResultRow* row = RowOf(facts.result);
    if (!row) return Other;
    return ftp ? row->overFtp : row->error;
}

bool MayPass(CURLcode result) {
    const ResultRow* row = RowOf(result);
    return row && row->mayPass;
}

std::string MessageOf(PublishError error, const FailureFacts& facts) {
    for (const MessageRow& row : Messages)
        if (row.error == error && Holds(row.when, facts)) return Filled(row.text, facts);
    return MessageOf(Other, facts);
}

}  // namespace kiv::net
