/*
 * Reads and writes the text store that keeps a file's site icons, as base64 PNGs, and its icon
 * addresses beside it. IconStoreWriter builds the text from both maps and picks the version line;
 * ReadStoreLine parses one line back into the maps, and ReadIconStoreText counts the lines it
 * could not take. StagedIconStore writes in two steps. Stage filters the maps to the sites still
 * in use and prepares the file. Commit, which relies on what Stage set, puts the file in place, or
 * removes the old store when nothing is left. A failed read ends in a warning through Notices and
 * costs only icons.
 */
#include "portal/IconStore.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/Ascii.h"
#include "base/Base64.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "base/TextLines.h"

namespace kiv {
namespace {

// A store without addresses stays at the first version, which every reader of stores reads.
constexpr std::string_view FirstLine = "KIVICONS 1";
// Used only when at least one address line will actually be written, so a store of icons alone
// keeps the first version line.
constexpr std::string_view FirstLineWithAddresses = "KIVICONS 2";
constexpr std::string_view AddressKind = "address";
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr const char* WritingIcons = "Error writing site icons";

// A site is the first field of its line, so it must be non-empty and hold no tab, CR or LF that
// would split the line.
bool StorableSite(std::string_view site) {
    return !site.empty() && site.find_first_of("\t\r\n") == std::string_view::npos;
}

bool IsPng(std::string_view bytes) { return bytes.substr(0, PngSignature.size()) == PngSignature; }

bool IsWebAddress(std::string_view url) {
    const std::string scheme = ToLowerAscii(std::string(url.substr(0, url.find(':') + 1)));
    return (scheme == "http:" || scheme == "https:") && url.find_first_of("\t\r\n ") == std::string_view::npos;
}

void WarnDamaged(std::string_view fileName, std::string_view what, Notices& notices) {
    notices.ShowWarning("The site icons in " + std::string(fileName) + " " + std::string(what) +
                        "; the links concerned show their letters instead.");
}

// One line of the store; false for a damaged one. A line of a kind this reader does not know
// is taken as read.
bool ReadStoreLine(std::string_view line, IconMap& icons, IconAddressMap& addresses) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const std::string_view site = line.substr(0, tab);
    const std::string_view rest = line.substr(tab + 1);
    if (!StorableSite(site)) return false;
    // A second tab marks a line of three fields: site, kind and URL. A kind other than "address"
    // is accepted without storing anything; an address URL must pass IsWebAddress, which also
    // refuses further tabs.
    if (const size_t kindEnd = rest.find('\t'); kindEnd != std::string_view::npos) {
        const std::string_view url = rest.substr(kindEnd + 1);
        if (rest.substr(0, kindEnd) != AddressKind) return true;
        if (!IsWebAddress(url)) return false;
        // A later line for the same site replaces the earlier one.
        addresses[std::string(site)] = url;
        return true;
    }
    // With two fields, the rest must decode as base64 and begin with the PNG signature.
    const std::optional<std::string> png = DecodeBase64(rest);
    if (!png || !IsPng(*png)) return false;
    icons[std::string(site)] = *png;
    return true;
}

TextWriter IconStoreWriter(const IconMap& icons, const IconAddressMap& addresses) {
    // An address is worth writing only if a reader would take it back: a storable site, an http or
    // https URL, and no icon for that site.
    const auto wanted = [&icons](const auto& address) {
        return StorableSite(address.first) && IsWebAddress(address.second) && !icons.contains(address.first);
    };
    TextWriter writer;
    writer.Line(std::ranges::any_of(addresses, wanted) ? FirstLineWithAddresses : FirstLine);
    for (const auto& [site, png] : icons)
        if (StorableSite(site) && IsPng(png)) writer.Line(site, "\t", EncodeBase64(png));
    for (const auto& address : addresses)
        if (wanted(address)) writer.Line(address.first, "\t", AddressKind, "\t", address.second);
    return writer;
}

}  // namespace

std::filesystem::path IconStorePathFor(const std::filesystem::path& file) {
    std::filesystem::path store = file;
    // portal.bak gives portal.bak.icons, portal.kiv gives portal.icons, and a name with no
    // extension gets ".icons" added.
    if (store.extension() == ".bak") return store += ".icons";
    return store.replace_extension(".icons");
}

std::string IconStoreText(const IconMap& icons, const IconAddressMap& addresses) {
    return IconStoreWriter(icons, addresses).Text();
}

bool ReadIconStoreText(IconMap& icons, IconAddressMap& addresses, std::string_view text, Notices& notices,
                       std::string_view fileName) {
    // Both version lines are accepted, and the lines after either are read the same way.
    const std::string_view first = TakeLine(text);
    if (first != FirstLine && first != FirstLineWithAddresses) {
        WarnDamaged(fileName, "could not be read (this is not an icon store)", notices);
        return false;
    }
    int damaged = 0;
    while (!text.empty()) {
        const std::string_view line = TakeLine(text);
        // Blank lines are skipped without counting. The maps are not cleared here, so the lines
        // read add to what they already hold.
        if (!line.empty() && !ReadStoreLine(line, icons, addresses)) ++damaged;
    }
    if (damaged > 0) WarnDamaged(fileName, "are partly damaged (" + std::to_string(damaged) + " left out)", notices);
    return damaged == 0;
}

void ReadIconStoreFile(IconMap& icons, IconAddressMap& addresses, const std::filesystem::path& path, Notices& notices) {
    // Cleared first, so a missing or unreadable store leaves no icons from an earlier read.
    icons.clear();
    addresses.clear();
    const std::filesystem::path store = IconStorePathFor(path);
    std::error_code missing;
    // No store, or one whose existence cannot be checked, simply means no icons and gives no
    // warning.
    if (!std::filesystem::exists(store, missing)) return;
    std::string bytes, error;
    if (!ReadFileBytes(store, bytes, error)) {
        WarnDamaged(store.string(), "could not be read (" + error + ")", notices);
        return;
    }
    ReadIconStoreText(icons, addresses, bytes, notices, store.string());
}

bool StagedIconStore::Stage(IconMap icons, IconAddressMap addresses, const std::set<std::string>& sites,
                            const std::filesystem::path& path, Notices& notices) {
    // The maps came by value, so the filtering changes only these copies.
    const auto unused = [&sites](const auto& entry) { return !sites.contains(entry.first); };
    std::erase_if(icons, unused);
    std::erase_if(addresses, unused);
    store_ = IconStorePathFor(path);
    // With nothing left, no file is staged, and Commit removes the old store instead.
    remove_ = icons.empty() && addresses.empty();
    if (remove_) return true;
    return StageWithReport(IconStoreWriter(icons, addresses), file_, store_, TextWriter::Encoding::Utf8, WritingIcons,
                           notices);
}

bool StagedIconStore::Commit(Notices& notices) {
    if (!remove_) return CommitWithReport(file_, store_, WritingIcons, notices);
    std::error_code error;
    // Removing a store that is not there reports no error, so a file that never had icons gives no
    // warning.
    std::filesystem::remove(store_, error);
    if (error) notices.ShowWarning(WriterReport(WritingIcons, store_.string(), error.message()));
    return !error;
}

bool CopyIconStore(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error) {
    const std::filesystem::path store = IconStorePathFor(file);
    std::error_code failure;
    // An existing store is copied; otherwise any store beside the backup is removed, so the backup
    // does not keep icons it never had.
    if (std::filesystem::exists(store, failure)) return CopyFileBytes(store, IconStorePathFor(backup), error);
    std::filesystem::remove(IconStorePathFor(backup), failure);
    // error is set from failure on this path whatever happened, and the result is true only when
    // nothing was reported.
    error = failure.message();
    return !failure;
}

}  // namespace kiv
