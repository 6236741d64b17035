/*
 * Publishes a portal's generated page to a destination. ChooseDestination starts from the settings
 * kept for the portal. A destination operand replaces them, options override single fields, and
 * the result is checked. Publish then reads the portal, builds the page, sends it with a Publisher
 * and saves the destination whether or not the send worked. The first-publish notice listing
 * private links is shown again on each run until a publish to that address succeeds.
 */
#include "tools/kivtool/PublishCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/FileNames.h"
#include "base/Notices.h"
#include "html/PageWriter.h"
#include "html/PrivateLinks.h"
#include "net/Publisher.h"
#include "portal/PortalFile.h"
#include "portal/PublishDestination.h"
#include "session/LinksToCheck.h"
#include "session/Startup.h"

namespace kiv {
namespace {

// The destination on the command line with its options, or the one the portal keeps.
bool ChooseDestination(const Invocation& call, PublishDestination& dest, Notices& notices) {
    const std::string& portal = call.operands[0];
    std::string error;
    // Only a non-empty error stops here. When kept is false and the error is empty, the portal
    // simply has no destination yet.
    const bool kept = ReadPublishSettings(portal, dest, error);
    if (!kept && !error.empty()) {
        notices.ShowError(error);
        return false;
    }
    if (call.operands.size() > 1) {
        // A destination operand is parsed over the kept settings and becomes the portal's
        // destination once they are written back.
        if (!ParseDestinationAddress(call.operands[1], dest, error)) throw UsageProblem{error};
    } else if (!kept) {
        throw UsageProblem{portal + " has no destination yet: give one"};
    }
    // Options are applied after the address. Value searches from the end, so an option given twice
    // takes its last value.
    if (const auto page = call.Value("--page")) dest.pageName = *page;
    if (const auto bucket = call.Value("--bucket")) dest.bucket = *bucket;
    if (const auto region = call.Value("--region")) dest.region = *region;
    if (const auto afterSave = call.Value("--after-save")) {
        if (*afterSave != "yes" && *afterSave != "no") throw UsageProblem{"--after-save takes yes or no"};
        dest.publishAfterSave = *afterSave == "yes";
    }
    // The check runs after every override, so the final combination is what gets checked.
    if (const std::string problem = DestinationProblem(dest); !problem.empty()) throw UsageProblem{problem};
    return true;
}

std::string Seconds(std::chrono::steady_clock::duration duration) {
    char text[32];
    // Two decimals: a duration of 1.234 seconds prints as "1.23 s".
    std::snprintf(text, sizeof text, "%.2f s", std::chrono::duration<double>(duration).count());
    return text;
}

}  // namespace

int Publish(const Invocation& call, Notices& notices) {
    const std::string& portal = call.operands[0];
    PublishDestination dest;
    if (!ChooseDestination(call, dest, notices)) return Failed;
    PortalDocument doc;
    if (!ReadPortalFile(doc, portal, notices)) return Failed;
    const std::optional<TextWriter> page =
        MakePage(doc, HtmlPathFor(portal), notices, DeadLinksToMarkIn(DataFolderFromEnvironment(), notices));
    if (!page) return Failed;

    const std::string where = PublishedPageAddress(dest);
    // The notice is skipped for destinations on this machine and for an address it was already
    // given for. noticeGivenFor is set only on success below.
    if (!StaysOnThisMachine(dest) && dest.noticeGivenFor != dest.address)
        notices.ShowInfo(FirstPublishNotice(where, PrivateLinks(page->Text())));

    net::PublishOptions options;
    if (const char* password = std::getenv(PasswordVariable)) options.password = password;
    options.allowCleartextPassword = call.Has("--allow-cleartext-password");
    const bool acceptNewKey = call.Has("--accept-new-host-key");
    // The host-key callback trusts an unknown key only with --accept-new-host-key, and reports the
    // fingerprint when it does.
    net::Publisher publisher(options, [&](const std::string& host, const std::string& fingerprint) {
        if (acceptNewKey) notices.ShowInfo("Trusting the new host key of " + host + ": " + fingerprint);
        return acceptNewKey;
    });
    // Only the transfer itself is timed, not reading the portal or building the page.
    const auto start = std::chrono::steady_clock::now();
    const net::PublishOutcome outcome = publisher.Publish(dest, page->Text());
    const auto took = std::chrono::steady_clock::now() - start;
    // The destination is kept even when the publish failed, so that the next try needs only the portal.
    if (outcome.Done()) dest.noticeGivenFor = dest.address;
    std::string error;
    // The settings are written before the outcome is checked, so a failed publish still keeps a
    // new destination.
    const bool kept = WritePublishSettings(portal, dest, error);
    if (!kept)
        notices.ShowWarning("The destination could not be kept in " + PublishSettingsPath(portal).string() + ": " +
                            error);
    if (!outcome.Done()) {
        std::string message = outcome.message;
        if (outcome.error == net::PublishError::UnknownHostKey)
            message +=
                " If that is the server's key, publish again with --accept-new-host-key, or add the key to "
                "~/.ssh/known_hosts (ssh-keyscan).";
        if (outcome.error == net::PublishError::CleartextPassword)
            message += " With --allow-cleartext-password it is sent all the same.";
        notices.ShowError(portal + ": " + message);
        return Failed;
    }
    notices.ShowInfo(portal + ": published to " + where + " (" + std::to_string(page->Text().size()) + " bytes in " +
                     Seconds(took) + ")");
    // After a successful publish, the result still depends on whether the destination could be
    // kept.
    return Status(kept);
}

}  // namespace kiv
