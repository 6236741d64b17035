#include "library/StartPageLinks.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "base/Ascii.h"
#include "base/Base64.h"
#include "portal/AddressSafety.h"

namespace kiv {
namespace {

constexpr const char* UntitledGroup = "Untitled";
// A picture beside the configuration is taken only when it is this small: an icon, not a photo.
constexpr std::uintmax_t MaxPictureBytes = 256 * 1024;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// The picture type of a file's first bytes, for its data URI; empty for anything else.
std::string_view PictureType(std::string_view bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return "image/png";
    if (StartsWith(bytes, std::string_view("\0\0\1\0", 4))) return "image/x-icon";
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "image/gif";
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return "image/jpeg";
    if (StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") return "image/webp";
    return {};
}

// Icon sets the dashboards draw from their own fonts and collections: "fa-…", "fas fa-…",
// "si-…", "mdi-…", "hl-…", "di:…", "sh:…", "si:…", "mdi:…". Nothing of them is a picture here.
bool IsIconSetName(std::string_view icon) {
    for (std::string_view prefix : {"fa-", "fa ", "fas ", "far ", "fab ", "fal ", "fad ", "si-", "mdi-", "hl-",
                                    "di:", "sh:", "si:", "mdi:", "favicon"})
        if (StartsWithNoCase(icon, prefix)) return true;
    return false;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

StartPageLinks::StartPageLinks(BookmarkFile& bookmarks, std::filesystem::path folder, EnvironmentLookup environment)
    : bookmarks_(bookmarks), folder_(std::move(folder)), environment_(std::move(environment)) {}

void StartPageLinks::SetTitle(std::string_view title) {
    const std::string filled = Filled(Trim(title));
    if (!filled.empty()) bookmarks_.Title = filled;
}

void StartPageLinks::OpenGroup(const std::vector<std::string>& group) { FolderOf(group); }

size_t StartPageLinks::FolderOf(const std::vector<std::string>& group) {
    std::vector<std::string> names;
    for (const std::string& name : group) {
        const std::string filled = Filled(Trim(name));
        names.push_back(filled.empty() ? UntitledGroup : filled);
    }
    if (names.empty()) names.push_back(LooseBookmarksFolder);
    const auto [found, added] = folderIndex_.try_emplace(names, bookmarks_.Folders.size());
    if (added) bookmarks_.Folders.push_back(BookmarkFolder{std::move(names), {}});
    return found->second;
}

void StartPageLinks::Add(const std::vector<std::string>& group, std::string_view title, std::string_view url,
                         std::string_view icon) {
    const std::string address = Filled(Trim(url));
    if (!missing_.empty()) {
        ++bookmarks_.SkippedPlaceholder;
        for (std::string& name : missing_)
            if (std::find(bookmarks_.MissingVariables.begin(), bookmarks_.MissingVariables.end(), name) ==
                bookmarks_.MissingVariables.end())
                bookmarks_.MissingVariables.push_back(std::move(name));
        return;
    }
    if (address.empty()) return;  // a card without an address is no link
    if (IsScriptOrDataAddress(address) || !IsWebOrFileAddress(address)) {
        ++bookmarks_.SkippedNotWeb;
        return;
    }
    Bookmark link;
    std::string text = Filled(Trim(title));
    link.Title = text.empty() ? address : std::move(text);
    link.Url = address;
    TakeIcon(Trim(icon), link);
    bookmarks_.Folders[FolderOf(group)].Links.push_back(std::move(link));
}

// Fills "{{NAME}}" and "${NAME}" from the environment; the names it could not fill are left
// in missing_ (and their placeholders in the text).
std::string StartPageLinks::Filled(std::string_view text) {
    missing_.clear();
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const bool braces = text.substr(i, 2) == "{{";
        const bool dollar = text.substr(i, 2) == "${";
        if (!braces && !dollar) {
            out += text[i++];
            continue;
        }
        const std::string_view close = braces ? "}}" : "}";
        size_t start = i + 2;
        while (braces && start < text.size() && text[start] == ' ') ++start;
        size_t end = start;
        while (end < text.size() && IsNameCharacter(text[end])) ++end;
        size_t after = end;
        while (braces && after < text.size() && text[after] == ' ') ++after;
        if (end == start || text.substr(after, close.size()) != close) {
            out += text[i++];
            continue;
        }
        const std::string name(text.substr(start, end - start));
        if (const std::optional<std::string> value = environment_(name)) {
            out += *value;
        } else {
            out += text.substr(i, after + close.size() - i);
            missing_.push_back(name);
        }
        i = after + close.size();
    }
    return out;
}

void StartPageLinks::TakeIcon(std::string_view icon, Bookmark& link) const {
    if (icon.empty() || IsIconSetName(icon)) return;
    if (StartsWithNoCase(icon, "data:image/")) {
        link.IconData = icon;
    } else if (StartsWithNoCase(icon, "http://") || StartsWithNoCase(icon, "https://")) {
        if (icon.find_first_of("{}$") == std::string_view::npos) link.IconAddress = icon;
    } else if (std::optional<std::string> data = PictureFile(icon)) {
        link.IconData = std::move(*data);
    }
}

// A picture file named relative to the configuration's folder (a leading "/" or "./" too, as the
// dashboards serve their folder at the root), as a data URI; never a file outside that folder.
std::optional<std::string> StartPageLinks::PictureFile(std::string_view path) const {
    if (folder_.empty() || path.find(':') != std::string_view::npos) return std::nullopt;
    while (StartsWith(path, "/") || StartsWith(path, "./")) path.remove_prefix(path.front() == '/' ? 1 : 2);
    std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Homer keeps its configuration in assets/ and names pictures from the site's root
    // ("assets/tools/films.png"): a path that starts with the folder's own name is in it.
    const std::filesystem::path normal = std::filesystem::absolute(folder_).lexically_normal();
    const std::filesystem::path folderName =
        normal.has_filename() ? normal.filename() : normal.parent_path().filename();
    if (!folderName.empty() && *relative.begin() == folderName) relative = relative.lexically_relative(folderName);
    const std::filesystem::path file = folder_ / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size > MaxPictureBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    const std::string_view type = PictureType(bytes);
    if (type.empty()) return std::nullopt;
    return "data:" + std::string(type) + ";base64," + EncodeBase64(bytes);
}

}  // namespace kiv
