#include "portal/IconStore.h"

#include <system_error>

#include "base/Base64.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

constexpr std::string_view FirstLine = "KIVICONS 1";
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr const char* WritingIcons = "Error writing site icons";

bool StorableSite(const std::string& site) {
    return !site.empty() && site.find_first_of("\t\r\n") == std::string::npos;
}

bool IsPng(std::string_view bytes) { return bytes.substr(0, PngSignature.size()) == PngSignature; }

// The next line of text without its CR LF (or LF alone, as an editor may leave it).
std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void WarnDamaged(std::string_view fileName, std::string_view what, Notices& notices) {
    notices.ShowWarning("The site icons in " + std::string(fileName) + " " + std::string(what) +
                        "; the links concerned show their letters instead.");
}

TextWriter IconStoreWriter(const IconMap& icons) {
    TextWriter writer;
    writer.Line(FirstLine);
    for (const auto& [site, png] : icons)
        if (StorableSite(site) && IsPng(png)) writer.Line(site, "\t", EncodeBase64(png));
    return writer;
}

}  // namespace

std::filesystem::path IconStorePathFor(const std::filesystem::path& portal) {
    std::filesystem::path store = portal;
    return store.replace_extension(".icons");
}

std::string IconStoreText(const IconMap& icons) { return IconStoreWriter(icons).Text(); }

bool ReadIconStoreText(IconMap& icons, std::string_view text, Notices& notices, std::string_view fileName) {
    if (NextLine(text) != FirstLine) {
        WarnDamaged(fileName, "could not be read (this is not an icon store)", notices);
        return false;
    }
    int damaged = 0;
    while (!text.empty()) {
        const std::string_view line = NextLine(text);
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string site(line.substr(0, tab));
        const std::optional<std::string> png =
            tab == std::string_view::npos ? std::nullopt : DecodeBase64(line.substr(tab + 1));
        if (!StorableSite(site) || !png || !IsPng(*png)) {
            ++damaged;
            continue;
        }
        icons[site] = *png;
    }
    if (damaged > 0) WarnDamaged(fileName, "are partly damaged (" + std::to_string(damaged) + " left out)", notices);
    return damaged == 0;
}

void ReadIconStoreFile(IconMap& icons, const std::filesystem::path& portalPath, Notices& notices) {
    icons.clear();
    const std::filesystem::path store = IconStorePathFor(portalPath);
    std::error_code missing;
    if (!std::filesystem::exists(store, missing)) return;
    std::string bytes, error;
    if (!ReadFileBytes(store, bytes, error)) {
        WarnDamaged(store.string(), "could not be read (" + error + ")", notices);
        return;
    }
    ReadIconStoreText(icons, bytes, notices, store.string());
}

bool StagedIconStore::Stage(const IconMap& icons, const std::filesystem::path& portalPath, Notices& notices) {
    store_ = IconStorePathFor(portalPath);
    remove_ = icons.empty();
    if (remove_) return true;
    return StageWithReport(IconStoreWriter(icons), file_, store_, TextWriter::Encoding::Utf8, WritingIcons, notices);
}

bool StagedIconStore::Commit(Notices& notices) {
    if (!remove_) return CommitWithReport(file_, store_, WritingIcons, notices);
    std::error_code error;
    std::filesystem::remove(store_, error);
    if (error) notices.ShowWarning(WriterReport(WritingIcons, store_.string(), error.message()));
    return !error;
}

}  // namespace kiv
