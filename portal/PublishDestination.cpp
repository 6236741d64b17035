/*
 * Turns a typed publish address into a PublishDestination, checks a destination and its page name
 * before a publish, and builds the page's published address. It also keeps the destination in a
 * key=value file beside the portal. The kind is never written to that file: ReadPublishSettings
 * runs the stored address back through ParseDestinationAddress, so a stored address passes the
 * same checks as a typed one and gets its kind again.
 */
#include "portal/PublishDestination.h"

#include <optional>
#include <sstream>

#include "base/AddressParts.h"
#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

struct Scheme {
    const char* name;
    PublishKind kind;
};

// Both http and https mean WebDAV, ftps is handled as Ftp, and s3+http as S3.
constexpr Scheme Schemes[] = {
    {"sftp", PublishKind::Sftp},  {"https", PublishKind::WebDav}, {"http", PublishKind::WebDav},
    {"ftp", PublishKind::Ftp},    {"ftps", PublishKind::Ftp},     {"s3", PublishKind::S3},
    {"s3+http", PublishKind::S3},
};

const Scheme* SchemeNamed(const std::string& name) {
    for (const Scheme& scheme : Schemes)
        if (name == scheme.name) return &scheme;
    return nullptr;
}

}  // namespace

bool ParseDestinationAddress(const std::string& text, PublishDestination& dest, std::string& error) {
    if (text.empty()) {
        error = "No destination given";
        return false;
    }
    // Tab and line breaks are refused too; a line break would otherwise split the address line of
    // the settings file into a second key.
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            error = "The destination holds a control character";
            return false;
        }
    }
    const std::string schemeName = SchemeOf(text);
    const std::optional<AddressParts> parts = SplitAddress(text);
    // Text with no scheme, or a scheme without an authority, is kept exactly as typed as a folder
    // path, with no slash added.
    if (schemeName.empty() || (parts && !parts->authority)) {
        dest.kind = PublishKind::Folder;
        dest.address = text;
        return true;
    }
    const Scheme* scheme = SchemeNamed(schemeName);
    if (!scheme) {
        error = text + ": not a folder, sftp://, http(s):// (WebDAV), ftp(s):// or s3:// address";
        return false;
    }
    // The scheme is known but SplitAddress could not read the address.
    if (!parts) {
        error = text + ": its host or port cannot be read";
        return false;
    }
    // Any colon in the user part means a password, as in "me:pw@host". Every refusal returns
    // before dest is touched.
    if (parts->userInfo.find(':') != std::string::npos) {
        error =
            "A password does not go into the address: it comes from the keyring, the environment "
            "(KIV_PUBLISH_PASSWORD) or ~/.netrc";
        return false;
    }
    if (parts->host.empty()) {
        error = text + " names no host";
        return false;
    }
    dest.kind = scheme->kind;
    // The address is a folder, so the page's name is appended to it.
    dest.address = text.back() == '/' ? text : text + "/";
    return true;
}

bool IsUsablePageName(const std::string& name) {
    // The name may not be empty, longer than 255 bytes or start with a dot, which also rules out
    // "." and "..".
    if (name.empty() || name.size() > 255 || name[0] == '.') return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '"' || c == '*' || c == '?' || c == '%')
            return false;
    return true;
}

std::string DestinationProblem(const PublishDestination& dest) {
    // Checks run in this order and only the first problem found is returned.
    if (dest.address.empty()) return "No destination given";
    if (!IsUsablePageName(dest.pageName))
        return "\"" + dest.pageName + "\" is no usable page name: one file name, not starting with a dot";
    if (dest.kind == PublishKind::S3 && dest.bucket.empty()) return "An S3 destination needs its bucket";
    if (dest.kind == PublishKind::S3 && dest.region.empty()) return "An S3 destination needs its region";
    return "";
}

std::string PublishedPageAddress(const PublishDestination& dest) {
    if (dest.kind == PublishKind::Folder) return (std::filesystem::path(dest.address) / dest.pageName).string();
    if (dest.kind == PublishKind::S3) return dest.address + dest.bucket + "/" + dest.pageName;
    return dest.address + dest.pageName;
}

std::filesystem::path PublishSettingsPath(const std::string& portalPath) {
    // "start.kiv" gives "start.publish".
    return ChangeExtension(portalPath, "publish");
}

bool ReadPublishSettings(const std::string& portalPath, PublishDestination& dest, std::string& error) {
    const std::filesystem::path path = PublishSettingsPath(portalPath);
    std::error_code missing;
    // A check that fails counts as a missing file: false, with error left untouched.
    if (!std::filesystem::exists(path, missing)) return false;
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    PublishDestination read;
    std::string kind;
    std::istringstream lines(bytes);
    // Each line splits at its first '=', so a value may hold more '='. Lines without one and
    // unknown keys are skipped, and a repeated key keeps its last value.
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "address") read.address = value;
        else if (key == "page") read.pageName = value;
        else if (key == "bucket") read.bucket = value;
        else if (key == "region") read.region = value;
        else if (key == "after-save") read.publishAfterSave = value == "yes";
        else if (key == "notice-given-for") read.noticeGivenFor = value;
    }
    // A file with no address line fails here with "No destination given", prefixed with the file's
    // path. dest is replaced only when the whole read succeeds.
    if (!ParseDestinationAddress(read.address, read, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    dest = read;
    return true;
}

bool WritePublishSettings(const std::string& portalPath, const PublishDestination& dest, std::string& error) {
    // The kind is left out because reading derives it again from the address.
    std::string text = "address=" + dest.address + "\npage=" + dest.pageName +
                       "\nafter-save=" + (dest.publishAfterSave ? "yes" : "no") + "\n";
    // Bucket and region are written only for S3, and notice-given-for only once it is set.
    if (dest.kind == PublishKind::S3) text += "bucket=" + dest.bucket + "\nregion=" + dest.region + "\n";
    if (!dest.noticeGivenFor.empty()) text += "notice-given-for=" + dest.noticeGivenFor + "\n";
    return ReplaceFile(PublishSettingsPath(portalPath), text, error);
}

}  // namespace kiv
