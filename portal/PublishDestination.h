#pragma once

#include <filesystem>
#include <string>

namespace kiv {

enum class PublishKind { Folder, Sftp, WebDav, Ftp, S3 };

// Where one portal's page is published. Holds no password or secret key: those come from the
// keyring, the environment or ~/.netrc when a publish starts.
struct PublishDestination {
    PublishKind kind = PublishKind::Folder;
    // A folder's path, or the remote folder as the user wrote it: "sftp://me@host:2222/www/",
    // "https://dav.example/site/", "ftp://me@host/www/", or for S3 "s3://KEYID@host[:port]/"
    // ("s3+http://" for an endpoint without TLS on the user's own network).
    std::string address{};
    std::string pageName = "index.html";
    std::string bucket{};  // S3 only
    std::string region{};  // S3 only
    bool publishAfterSave = false;
    // The address whose readers the user was told about (the notice before a first publish).
    std::string noticeGivenFor{};
};

inline constexpr const char* DefaultPageName = "index.html";

// Reads an address the user typed into dest.kind and dest.address. An address holding a
// password or of an unknown scheme is refused with a message saying why; dest is then unchanged.
bool ParseDestinationAddress(const std::string& text, PublishDestination& dest, std::string& error);

// Empty when a publish can start; otherwise what is missing (an S3 bucket, a page name).
std::string DestinationProblem(const PublishDestination& dest);

// A page name is one plain file name: no folder, nothing hidden, nothing that would be read as
// part of a command on the server.
bool IsUsablePageName(const std::string& name);

// Whether the page stays on this machine (a folder; a synced folder carries it on by itself).
inline bool StaysOnThisMachine(const PublishDestination& dest) { return dest.kind == PublishKind::Folder; }

// The page's address at the destination, for messages: never holds a secret.
std::string PublishedPageAddress(const PublishDestination& dest);

// Each portal keeps its destination in a small file beside it ("start.kiv" has "start.publish"),
// so it moves and is copied with the portal and one portal's destination never reaches another.
std::filesystem::path PublishSettingsPath(const std::string& portalPath);

// False with nothing said when the portal has no destination yet; false with the reason when
// the file cannot be read or holds no usable destination.
bool ReadPublishSettings(const std::string& portalPath, PublishDestination& dest, std::string& error);
bool WritePublishSettings(const std::string& portalPath, const PublishDestination& dest, std::string& error);

}  // namespace kiv
