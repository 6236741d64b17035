/*
 * Checks, without any server, how a failed upload becomes a PublishError and a message. FactsOf
 * builds one fixed set of FailureFacts. Each case then sets the kind of destination, the libcurl
 * result, an earlier verdict and an FTP reply. ErrorOf picks the error, and MessageOf words it
 * from the same facts. The other tests check that a server reply is quoted as it stands and which
 * libcurl results MayPass accepts.
 */
#include "net/PublishFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiv::net {
namespace {

using enum PublishError;

// Every expected message is built from these fixed values: folder in the permission, folder and
// space texts, where in the general failure, knownHost in the ssh-keygen hint, and 30 and 20 in
// the timeout text. The folder is an sftp address for every kind, so a message reads the same
// whichever kind its case uses.
FailureFacts FactsOf(PublishKind kind, CURLcode result, PublishError verdict = None) {
    FailureFacts facts;
    facts.kind = kind;
    facts.result = result;
    facts.verdict = verdict;
    facts.host = "home.example";
    facts.knownHost = "'[home.example]:2222'";
    facts.folder = "sftp://me@home.example:2222/www/";
    facts.where = "sftp://me@home.example:2222/www/index.html";
    facts.detail = "what libcurl said";
    facts.fingerprint = "SHA256:abc";
    facts.stallSeconds = 30;
    facts.connectSeconds = 20;
    return facts;
}

// How each failure is read and told, by kind of destination; no server needed.
TEST(PublishFailure, EachResultGivesItsErrorAndMessage) {
    // verdict is a finding made before libcurl returned, and it holds over result. ftpReply is the
    // server's reply line and is empty when there is none.
    struct Case {
        PublishKind kind;
        CURLcode result;
        PublishError verdict;
        const char* ftpReply;
        PublishError error;
        const char* message;
    };
    constexpr PublishKind Sftp = PublishKind::Sftp, Dav = PublishKind::WebDav, Ftp = PublishKind::Ftp;
    const Case cases[] = {
        {Sftp, CURLE_COULDNT_RESOLVE_HOST, None, "", NoSuchHost, "Could not find the host home.example."},
        {Dav, CURLE_COULDNT_CONNECT, None, "", Refused, "home.example refused the connection or cannot be reached."},
        {Ftp, CURLE_LOGIN_DENIED, None, "", AuthenticationFailed,
         "home.example did not accept the login: check the user name, the password or the key."},
        {Sftp, CURLE_REMOTE_ACCESS_DENIED, None, "", PermissionDenied,
         "No permission to write the page to sftp://me@home.example:2222/www/."},
        {Ftp, CURLE_REMOTE_ACCESS_DENIED, None, "", NoSuchFolder,
         "There is no folder sftp://me@home.example:2222/www/, or no permission to enter it."},
        {Sftp, CURLE_REMOTE_FILE_NOT_FOUND, None, "", NoSuchFolder,
         "There is no folder sftp://me@home.example:2222/www/."},
        {Sftp, CURLE_REMOTE_DISK_FULL, None, "", NoSpace,
         "There is no space left for the page at sftp://me@home.example:2222/www/."},
        {Dav, CURLE_OPERATION_TIMEDOUT, None, "", Timeout,
         "home.example stopped answering (nothing moved for 30 s, or no connection within 20 s)."},
        {Dav, CURLE_ABORTED_BY_CALLBACK, None, "", Cancelled, "Publishing was cancelled."},
        {Dav, CURLE_PEER_FAILED_VERIFICATION, None, "", Tls,
         "The secure connection to home.example could not be trusted: what libcurl said"},
        {Ftp, CURLE_SSL_CONNECT_ERROR, None, "", Tls,
         "The secure connection to home.example could not be trusted: what libcurl said"},
        // A verdict reached before libcurl's result holds over it.
        {Sftp, CURLE_PEER_FAILED_VERIFICATION, UnknownHostKey, "", UnknownHostKey,
         "The host key of home.example is not known yet; its fingerprint is SHA256:abc."},
        {Sftp, CURLE_PEER_FAILED_VERIFICATION, ChangedHostKey, "", ChangedHostKey,
         "The host key of home.example has changed since it was trusted (it is now SHA256:abc). Someone may be "
         "between this machine and the server, so nothing was published. If the server has a new key, remove the "
         "old one (ssh-keygen -R '[home.example]:2222') and publish again."},
        {Dav, CURLE_OK, PermissionDenied, "", PermissionDenied,
         "No permission to write the page to sftp://me@home.example:2222/www/."},
        // An FTP refusal is read from the server's code and words.
        {Ftp, CURLE_UPLOAD_FAILED, None, "552 Quota exceeded", NoSpace,
         "There is no space left for the page at sftp://me@home.example:2222/www/."},
        {Ftp, CURLE_UPLOAD_FAILED, None, "553 Permission denied", PermissionDenied,
         "No permission to write the page to sftp://me@home.example:2222/www/."},
        {Ftp, CURLE_WEIRD_SERVER_REPLY, None, "451 Strange things", Other,
         "Could not publish to sftp://me@home.example:2222/www/index.html: the server said \"451 Strange things\"."},
        {Ftp, CURLE_UPLOAD_FAILED, None, "150 Accepted data connection", Other,
         "The server ended the upload to sftp://me@home.example:2222/www/ without saying why: the connection may "
         "have dropped, or its disk may be full."},
        {Dav, CURLE_UPLOAD_FAILED, None, "", Other,
         "Could not publish to sftp://me@home.example:2222/www/index.html: what libcurl said."},
        {Sftp, CURLE_SSH, None, "", Other,
         "The server ended the upload to sftp://me@home.example:2222/www/ without saying why (SFTP gives no reason): "
         "the connection may have dropped, or its disk may be full or read-only."},
        {Ftp, CURLE_SEND_ERROR, None, "226 {host} done", Other,
         "Could not publish to sftp://me@home.example:2222/www/index.html: what libcurl said."},
    };
    // The same result can give different errors by kind: CURLE_REMOTE_ACCESS_DENIED is
    // PermissionDenied for SFTP but NoSuchFolder for FTP. A reply such as 150 or 226 is not
    // quoted. 150 with an upload failure gives the "without saying why" text, and 226 with a send
    // error falls back to libcurl's detail.
    for (const Case& c : cases) {
        FailureFacts facts = FactsOf(c.kind, c.result, c.verdict);
        facts.ftpReply = c.ftpReply;
        // The code is the leading number of the reply as atol reads it: "552 Quota exceeded" gives
        // 552, "150 Accepted data connection" gives 150, and an empty reply gives 0.
        facts.ftpCode = std::atol(c.ftpReply);
        const PublishError error = ErrorOf(facts);
        EXPECT_EQ(error, c.error) << c.result << " " << c.ftpReply;
        // MessageOf is given the error ErrorOf chose, so a wrong choice fails both checks. The
        // result and the reply are streamed out to name the failing case.
        EXPECT_EQ(MessageOf(error, facts), c.message) << c.result << " " << c.ftpReply;
    }
}

// What a server says goes into the message as it is, never read as a name to fill in.
TEST(PublishFailure, AReplyIsNotReadAsAName) {
    // A reply holding "{folder}" and an unclosed "{detail" must come out unchanged, with no folder
    // or detail from the facts put in its place.
    FailureFacts facts = FactsOf(PublishKind::Ftp, CURLE_UPLOAD_FAILED);
    facts.ftpReply = "550 {folder} {detail";
    EXPECT_EQ(MessageOf(ErrorOf(facts), facts),
              "Could not publish to sftp://me@home.example:2222/www/index.html: the server said \"550 {folder} "
              "{detail\".");
}

TEST(PublishFailure, DroppedConnectionsTimeoutsAndSshFailuresMayPass) {
    // MayPass must accept these results, from timeouts, dropped or broken transfers and SSH
    // failures.
    for (const CURLcode result : {CURLE_OPERATION_TIMEDOUT, CURLE_SEND_ERROR, CURLE_RECV_ERROR, CURLE_GOT_NOTHING,
                                  CURLE_PARTIAL_FILE, CURLE_SSH})
        EXPECT_TRUE(MayPass(result)) << result;
    // It must refuse CURLE_OK and the results of refused logins, unreachable hosts, untrusted
    // peers and plain upload failures.
    for (const CURLcode result :
         {CURLE_OK, CURLE_LOGIN_DENIED, CURLE_COULDNT_CONNECT, CURLE_PEER_FAILED_VERIFICATION, CURLE_UPLOAD_FAILED})
        EXPECT_FALSE(MayPass(result)) << result;
}

}  // namespace
}  // namespace kiv::net
