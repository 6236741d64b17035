#pragma once

#include <string>
#include <string_view>

#include "net/Publisher.h"
#include "portal/PublishDestination.h"

namespace kiv {

// What the desktop's keyring said when asked for a password.
enum class KeyringAnswer { Found, NotFound, Unavailable };

// Publishing a page and keeping its password, as the editor reaches them. The module
// lumora-portal-net makes it, so libcurl and the keyring's libraries (D-Bus) are loaded only
// when the user first publishes.
class PublishJob {
public:
    virtual ~PublishJob() = default;

    // As Publisher::Publish; meant for a thread of its own. One publish at a time.
    virtual net::PublishOutcome Publish(const PublishDestination& dest, std::string_view page,
                                        const net::PublishOptions& options,
                                        const net::Publisher::AskHostKey& askHostKey,
                                        const net::Publisher::OnProgress& onProgress) = 0;
    // Safe from any thread while Publish is on its way.
    virtual void Cancel() = 0;

    // The keyring, from the window's thread only (it waits for the keyring's answer). `why`
    // says what went wrong when the keyring cannot be used.
    virtual KeyringAnswer ReadPassword(const std::string& key, std::string& password, std::string& why) = 0;
    virtual bool StorePassword(const std::string& key, const std::string& password, std::string& why) = 0;
};

using MakePublishJob = PublishJob* (*)();
inline constexpr const char* MakePublishJobSymbol = "kiv_make_publish_job";

}  // namespace kiv
