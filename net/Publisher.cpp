#include "net/Publisher.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "base/AddressParts.h"
#include "base/Ascii.h"
#include "base/AtomicFile.h"
#include "base/TextFile.h"
#include "net/PublishAttempt.h"
#include "net/PublishFailure.h"

namespace kiv::net {
namespace {

// The atomic writer's report, sorted the way the network's are.
PublishError FolderError(const std::string& error) {
    if (error.find("No such file") != std::string::npos) return PublishError::NoSuchFolder;
    if (error.find("No space") != std::string::npos || error.find("quota") != std::string::npos)
        return PublishError::NoSpace;
    if (error.find("ermission") != std::string::npos || error.find("Read-only") != std::string::npos)
        return PublishError::PermissionDenied;
    return PublishError::Other;
}

// Whether ~/.netrc, which libcurl reads when no password is given, holds a login for the host
// (a "machine" of that name, or "default").
bool NetrcHasLogin(const std::string& host) {
    const char* home = std::getenv("HOME");
    std::string netrc, ignored;
    if (!home || !ReadFileBytes(std::string(home) + "/.netrc", netrc, ignored)) return false;
    std::istringstream words(netrc);
    for (std::string word; words >> word;) {
        if (word == "default") return true;
        if (word == "machine" && words >> word && ToLowerAscii(word) == host) return true;
    }
    return false;
}

// A password would cross the network unencrypted: over http:// WebDAV or plain ftp:// to a
// host that is not this machine. Digest does not make it safe: the server may ask for Basic, and
// the page and the login's name still travel openly.
bool SendsPasswordInTheClear(const PublishDestination& dest, const PublishOptions& options) {
    const std::string scheme = SchemeOf(dest.address);
    const bool plain =
        (dest.kind == PublishKind::WebDav && scheme == "http") || (dest.kind == PublishKind::Ftp && scheme == "ftp");
    const std::string host = SplitAddress(dest.address).value_or(AddressParts{}).host;
    return plain && !IsLoopbackHost(host) && (!options.password.empty() || NetrcHasLogin(host));
}

PublishOutcome PublishToFolder(const PublishDestination& dest, std::string_view page) {
    PublishOutcome outcome;
    outcome.attempts = 1;
    std::error_code ignored;
    if (!std::filesystem::is_directory(dest.address, ignored)) {
        outcome.error = PublishError::NoSuchFolder;
        outcome.message = "There is no folder " + dest.address + ".";
        return outcome;
    }
    std::string error;
    if (ReplaceFile(std::filesystem::path(dest.address) / dest.pageName, page, error)) return outcome;
    outcome.error = FolderError(error);
    outcome.message = "Could not publish to " + PublishedPageAddress(dest) + ": " + error;
    return outcome;
}

}  // namespace

Publisher::Publisher(PublishOptions options, AskHostKey askHostKey)
    : options_(std::move(options)), askHostKey_(std::move(askHostKey)) {}

PublishOutcome Publisher::Publish(const PublishDestination& dest, std::string_view page, const OnProgress& onProgress) {
    if (const std::string problem = DestinationProblem(dest); !problem.empty())
        return {PublishError::Other, problem + ".", 0};
    if (!options_.allowCleartextPassword && SendsPasswordInTheClear(dest, options_)) {
        FailureFacts facts;
        facts.host = SplitAddress(dest.address).value_or(AddressParts{}).HostInAddress();
        return {PublishError::CleartextPassword, MessageOf(PublishError::CleartextPassword, facts), 0};
    }
    PublishOutcome outcome =
        dest.kind == PublishKind::Folder ? PublishToFolder(dest, page) : PublishRemote(dest, page, onProgress);
    if (!outcome.Done()) outcome.message += " The page there is as it was before.";
    return outcome;
}

PublishOutcome Publisher::PublishRemote(const PublishDestination& dest, std::string_view page,
                                        const OnProgress& onProgress) {
    PublishOutcome outcome;
    for (int attempt = 1; attempt <= 1 + options_.retries; ++attempt) {
        bool transient = false;
        outcome = AttemptPublish(dest, page, options_, askHostKey_, onProgress, cancelled_, transient);
        outcome.attempts = attempt;
        if (outcome.Done() || !transient || attempt > options_.retries) break;
        // Paused in small steps so that Cancel is heard at once.
        for (auto waited = std::chrono::milliseconds(0); waited < options_.retryPause && !cancelled_;
             waited += std::chrono::milliseconds(50))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (cancelled_) return {PublishError::Cancelled, "Publishing was cancelled.", attempt};
    }
    return outcome;
}

}  // namespace kiv::net
