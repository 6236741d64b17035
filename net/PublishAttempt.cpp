#include "net/PublishAttempt.h"

#include <curl/curl.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/AddressParts.h"
#include "base/Base64.h"
#include "base/TextFile.h"
#include "net/KnownHosts.h"
#include "net/PublishFailure.h"

namespace kiv::net {
namespace {

// The largest answer kept for its error code (S3 and WebDAV say why in the body).
constexpr std::size_t MaxAnswerBytes = 64 * 1024;

// The temporary name the page is uploaded to beside its place, and for SFTP the name the old
// page steps aside to. A page name never starts with a dot, so these never meet one.
std::string NewName(const std::string& page) { return "." + page + ".kiv-new"; }
std::string OldName(const std::string& page) { return "." + page + ".kiv-old"; }

std::string PercentEncoded(const std::string& text) {
    char* encoded = curl_easy_escape(nullptr, text.data(), int(text.size()));
    std::string result = encoded ? encoded : "";
    curl_free(encoded);
    return result;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

std::string DefaultKeyFile() {
    for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
        const std::string path = Home() + "/.ssh/" + name;
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) return path;
    }
    return "";
}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string Hex(std::string_view bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text;
}

// A key as libcurl hands it over (in base64 when its length is 0), in SSH's wire form.
std::string KeyBlob(const curl_khkey& key) {
    return key.len == 0 ? DecodeBase64(key.key).value_or("") : std::string(key.key, key.len);
}

// OpenSSH's form of a key's fingerprint: "SHA256:" and the digest in base64 without padding.
std::string Fingerprint(const std::string& blob) {
    std::string text = EncodeBase64(Sha256(blob));
    while (!text.empty() && text.back() == '=') text.pop_back();
    return "SHA256:" + text;
}

// A path inside an SFTP quote command, where blanks and quotes would end it.
std::string QuotedPath(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

std::string Unescaped(const std::string& text) {
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), int(text.size()), &length);
    std::string result = decoded ? std::string(decoded, std::size_t(length)) : text;
    curl_free(decoded);
    return result;
}

// The parts of a destination's address, its path decoded (ending in "/", as the address does).
AddressParts PartsOf(const std::string& address) {
    AddressParts parts = SplitAddress(address).value_or(AddressParts{});
    parts.path = Unescaped(parts.path);
    return parts;
}

// An SFTP path as the server takes it: "/~/" is the login's home, which relative paths start from.
std::string SftpPath(const std::string& urlPath) { return urlPath.rfind("/~/", 0) == 0 ? urlPath.substr(3) : urlPath; }

// One attempt at one destination on one libcurl handle: the steps of its protocol, each a
// transfer, and what the first failing one said.
class Attempt {
public:
    Attempt(const PublishDestination& dest, std::string_view page, const PublishOptions& options,
            const Publisher::AskHostKey& askHostKey, const Publisher::OnProgress& onProgress,
            const std::atomic<bool>& cancelled)
        : dest_(dest),
          page_(page),
          options_(options),
          askHostKey_(askHostKey),
          onProgress_(onProgress),
          cancelled_(cancelled),
          parts_(PartsOf(dest.address)),
          knownHosts_(options.knownHostsFile.empty() ? Home() + "/.ssh/known_hosts" : options.knownHostsFile),
          easy_(curl_easy_init()) {}
    ~Attempt() { curl_easy_cleanup(easy_); }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    PublishOutcome Run(bool& transient);

private:
    bool Sftp();
    bool WebDav();
    bool Ftp();
    bool S3();
    void SetCommon(const std::string& url);
    void SetUpload();
    bool Perform();
    bool HttpStatusFine(long status);
    PublishOutcome Outcome() const;
    std::string Where() const { return PublishedPageAddress(dest_); }

    static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self);
    static int Seek(void* self, curl_off_t offset, int origin);
    static std::size_t Keep(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t KeepReply(char* data, std::size_t size, std::size_t count, void* self);
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent);
    static int CheckHostKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match, void* self);

    const PublishDestination& dest_;
    std::string_view page_;
    const PublishOptions& options_;
    const Publisher::AskHostKey& askHostKey_;
    const Publisher::OnProgress& onProgress_;
    const std::atomic<bool>& cancelled_;
    AddressParts parts_;
    std::string knownHosts_;  // the known_hosts file
    CURL* easy_;
    std::size_t offset_ = 0;
    std::string answer_;
    std::string reply_;  // an FTP server's last reply, which says why it refused
    bool replyEnded_ = true;
    CURLcode result_ = CURLE_OK;
    PublishError error_ = PublishError::None;  // a verdict reached before libcurl's result
    bool serverTrouble_ = false;
    std::string fingerprint_;
    char detail_[CURL_ERROR_SIZE] = {};
};

PublishOutcome Attempt::Run(bool& transient) {
    bool published = false;
    switch (dest_.kind) {
    case PublishKind::Sftp: published = Sftp(); break;
    case PublishKind::WebDav: published = WebDav(); break;
    case PublishKind::Ftp: published = Ftp(); break;
    case PublishKind::S3: published = S3(); break;
    case PublishKind::Folder: break;
    }
    if (published) return {};
    PublishOutcome outcome = Outcome();
    transient = serverTrouble_ || (error_ == PublishError::None && MayPass(result_));
    return outcome;
}

void Attempt::SetCommon(const std::string& url) {
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    const char* protocols = dest_.kind == PublishKind::Sftp  ? "sftp"
                            : dest_.kind == PublishKind::Ftp ? "ftp,ftps"
                                                             : "http,https";
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, detail_);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeout.count()));
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, long(options_.stallTimeout.count()));
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &Attempt::Progress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Attempt::Keep);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Attempt::KeepReply);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (!options_.password.empty()) curl_easy_setopt(easy_, CURLOPT_PASSWORD, options_.password.c_str());
    else curl_easy_setopt(easy_, CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
}

void Attempt::SetUpload() {
    offset_ = 0;
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &Attempt::Read);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, &Attempt::Seek);
    curl_easy_setopt(easy_, CURLOPT_SEEKDATA, this);
    curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, curl_off_t(page_.size()));
}

bool Attempt::Perform() {
    answer_.clear();
    detail_[0] = '\0';
    result_ = curl_easy_perform(easy_);
    return result_ == CURLE_OK;
}

// Uploads beside the page, then in the same session steps the old page aside, renames the new
// one into its place and removes the old. OpenSSH's server renames only onto a name that is
// free, so a plain rename over the page would fail; between the two renames the name is empty
// for a moment, but never holds part of a page, and the old page is kept until the new is in.
bool Attempt::Sftp() {
    const std::string folder = SftpPath(parts_.path);
    const std::string page = folder + dest_.pageName;
    const std::string old = folder + OldName(dest_.pageName);
    CurlList after;
    // An old page left aside by a session that broke off would stop the first rename.
    after.Add("*rm " + QuotedPath(old));
    after.Add("*rename " + QuotedPath(page) + " " + QuotedPath(old));
    after.Add("rename " + QuotedPath(folder + NewName(dest_.pageName)) + " " + QuotedPath(page));
    after.Add("*rm " + QuotedPath(old));

    SetCommon(dest_.address + PercentEncoded(NewName(dest_.pageName)));
    SetUpload();
    curl_easy_setopt(easy_, CURLOPT_POSTQUOTE, after.list);
    // libcurl reads the file to ask for a key of the type it holds for the host; whether the key
    // is known, CheckHostKey decides.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(knownHosts_).parent_path(), ignored);
    curl_easy_setopt(easy_, CURLOPT_SSH_KNOWNHOSTS, knownHosts_.c_str());
    curl_easy_setopt(easy_, CURLOPT_SSH_KEYFUNCTION, &Attempt::CheckHostKey);
    curl_easy_setopt(easy_, CURLOPT_SSH_KEYDATA, this);
    curl_easy_setopt(easy_, CURLOPT_SSH_AUTH_TYPES,
                     long(CURLSSH_AUTH_AGENT | CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_PASSWORD));
    const std::string key = options_.sshKeyFile.empty() ? DefaultKeyFile() : options_.sshKeyFile;
    if (!key.empty()) curl_easy_setopt(easy_, CURLOPT_SSH_PRIVATE_KEYFILE, key.c_str());
    return Perform();
}

// PUT beside the page, then MOVE over it with Overwrite: T, which a WebDAV server does as one step.
bool Attempt::WebDav() {
    const std::string target = dest_.address + PercentEncoded(dest_.pageName);
    const std::string staged = dest_.address + PercentEncoded(NewName(dest_.pageName));
    SetCommon(staged);
    curl_easy_setopt(easy_, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    SetUpload();
    CurlList type;
    type.Add("Content-Type: text/html; charset=utf-8");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, type.list);
    long status = 0;
    if (!Perform()) return false;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (!HttpStatusFine(status)) return false;

    CurlList move;
    move.Add("Destination: " + AddressWithoutUser(target));
    move.Add("Overwrite: T");
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "MOVE");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, move.list);
    if (!Perform()) return false;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return HttpStatusFine(status);
}

// STOR beside the page, then RNFR/RNTO in the folder the upload went to.
bool Attempt::Ftp() {
    CurlList after;
    after.Add("RNFR " + NewName(dest_.pageName));
    after.Add("RNTO " + dest_.pageName);
    SetCommon(dest_.address + PercentEncoded(NewName(dest_.pageName)));
    SetUpload();
    curl_easy_setopt(easy_, CURLOPT_POSTQUOTE, after.list);
    return Perform();
}

// One PUT, signed with AWS Signature 4: the store keeps the old object until the new is whole.
bool Attempt::S3() {
    // The key id is the address's user; the endpoint is the address without it, over https, or
    // over http for "s3+http".
    AddressParts endpoint = SplitAddress(dest_.address).value_or(AddressParts{});
    const std::string keyId = endpoint.userInfo;
    endpoint.scheme = parts_.scheme == "s3+http" ? "http" : "https";
    endpoint.authority = endpoint.hostAndPort;
    SetCommon(JoinAddress(endpoint) + PercentEncoded(dest_.bucket) + "/" + PercentEncoded(dest_.pageName));
    const std::string signing = "aws:amz:" + dest_.region + ":s3";
    curl_easy_setopt(easy_, CURLOPT_AWS_SIGV4, signing.c_str());
    curl_easy_setopt(easy_, CURLOPT_USERNAME, keyId.c_str());
    SetUpload();
    CurlList headers;
    headers.Add("Content-Type: text/html; charset=utf-8");
    headers.Add("x-amz-content-sha256: " + Hex(Sha256(page_)));
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers.list);
    long status = 0;
    if (!Perform()) return false;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return HttpStatusFine(status);
}

bool Attempt::HttpStatusFine(long status) {
    if (status >= 200 && status < 300) return true;
    const auto says = [&](const char* code) {
        return answer_.find(std::string("<Code>") + code + "</Code>") != std::string::npos;
    };
    if (status == 401 || says("InvalidAccessKeyId") || says("SignatureDoesNotMatch"))
        error_ = PublishError::AuthenticationFailed;
    else if (status == 403) error_ = PublishError::PermissionDenied;
    else if (status == 404 || status == 409 || says("NoSuchBucket")) error_ = PublishError::NoSuchFolder;
    else if (status == 507 || status == 413) error_ = PublishError::NoSpace;
    else error_ = PublishError::Other;
    // A server error may pass (a busy or restarting server), so the attempt is worth another try.
    serverTrouble_ = status >= 500 && error_ == PublishError::Other;
    std::snprintf(detail_, sizeof detail_, "the server answered %ld", status);
    return false;
}

std::size_t Attempt::Read(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto& attempt = *static_cast<Attempt*>(self);
    const std::size_t bytes = std::min(size * count, attempt.page_.size() - attempt.offset_);
    std::memcpy(buffer, attempt.page_.data() + attempt.offset_, bytes);
    attempt.offset_ += bytes;
    return bytes;
}

// libcurl starts the body again when a server asks for a login after the first bytes.
int Attempt::Seek(void* self, curl_off_t offset, int origin) {
    auto& attempt = *static_cast<Attempt*>(self);
    if (origin != SEEK_SET || offset < 0 || std::size_t(offset) > attempt.page_.size()) return CURL_SEEKFUNC_CANTSEEK;
    attempt.offset_ = std::size_t(offset);
    return CURL_SEEKFUNC_OK;
}

std::size_t Attempt::Keep(char* data, std::size_t size, std::size_t count, void* self) {
    auto& answer = static_cast<Attempt*>(self)->answer_;
    const std::size_t bytes = size * count;
    answer.append(data, std::min(bytes, MaxAnswerBytes - std::min(MaxAnswerBytes, answer.size())));
    return bytes;
}

// An FTP reply may take many lines ("451-why", then "451 the end"): the whole last one is kept.
std::size_t Attempt::KeepReply(char* data, std::size_t size, std::size_t count, void* self) {
    auto& attempt = *static_cast<Attempt*>(self);
    std::string line(data, std::min<std::size_t>(size * count, 300));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (attempt.replyEnded_) attempt.reply_.clear();
    if (!attempt.reply_.empty()) attempt.reply_ += " ";
    attempt.reply_ += line;
    attempt.replyEnded_ = line.size() < 4 || line[3] != '-';
    return size * count;
}

int Attempt::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto& attempt = *static_cast<Attempt*>(self);
    if (attempt.onProgress_) attempt.onProgress_(std::size_t(sent), attempt.page_.size());
    return attempt.cancelled_ ? 1 : 0;
}

// libcurl's own verdict is not taken: it looks a host on another port up under the plain host
// too, so another port's key would count as changed, and it adds a new key under the plain host.
// Here, as OpenSSH does, "[host]:port" is a host of its own, looked up and added under that name.
int Attempt::CheckHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch, void* self) {
    auto& attempt = *static_cast<Attempt*>(self);
    const std::string key = found ? KeyBlob(*found) : "";
    attempt.fingerprint_ = found ? Fingerprint(key) : "";
    std::string knownHosts, ignored;
    ReadFileBytes(attempt.knownHosts_, knownHosts, ignored);  // a missing file knows no host
    const std::string name = KnownHostName(attempt.parts_.host, attempt.parts_.port);
    switch (MatchKnownHost(knownHosts, name, key)) {
    case HostKeyMatch::Known: return CURLKHSTAT_FINE;
    case HostKeyMatch::Changed: attempt.error_ = PublishError::ChangedHostKey; return CURLKHSTAT_REJECT;
    case HostKeyMatch::Unknown: break;
    }
    if (!attempt.askHostKey_ || !attempt.askHostKey_(attempt.parts_.HostInAddress(), attempt.fingerprint_)) {
        attempt.error_ = PublishError::UnknownHostKey;
        return CURLKHSTAT_REJECT;
    }
    // Trusted for this publish even when it cannot be kept; the next one asks again.
    AddKnownHost(attempt.knownHosts_, name, key, ignored);
    return CURLKHSTAT_FINE;
}

PublishOutcome Attempt::Outcome() const {
    FailureFacts facts;
    facts.kind = dest_.kind;
    facts.verdict = error_;
    facts.result = result_;
    if (dest_.kind == PublishKind::Ftp) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &facts.ftpCode);
    facts.ftpReply = reply_;
    facts.host = parts_.HostInAddress();
    const std::string knownName = KnownHostName(parts_.host, parts_.port);
    facts.knownHost = knownName.starts_with('[') ? "'" + knownName + "'" : knownName;
    facts.folder = dest_.address;
    facts.where = Where();
    facts.detail = detail_[0] ? detail_ : curl_easy_strerror(result_);
    facts.fingerprint = fingerprint_;
    facts.stallSeconds = long(options_.stallTimeout.count());
    facts.connectSeconds = long(options_.connectTimeout.count() / 1000);
    const PublishError error = ErrorOf(facts);
    return {error, MessageOf(error, facts), 0};
}

}  // namespace

PublishOutcome AttemptPublish(const PublishDestination& dest, std::string_view page, const PublishOptions& options,
                              const Publisher::AskHostKey& askHostKey, const Publisher::OnProgress& onProgress,
                              const std::atomic<bool>& cancelled, bool& transient) {
    return Attempt(dest, page, options, askHostKey, onProgress, cancelled).Run(transient);
}

}  // namespace kiv::net
