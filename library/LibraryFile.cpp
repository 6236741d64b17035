#include "library/LibraryFile.h"

#include <system_error>

#include "base/Ascii.h"
#include "base/ErrorReports.h"
#include "base/FileNames.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/AddressSafety.h"
#include "portal/FileSafeText.h"
#include "portal/IconStore.h"
#include "portal/SearchAddress.h"

namespace kiv {
namespace {

constexpr int LibraryVersion = 753;
constexpr const char* StartupLibraryName = "kivlib1.zel";

// A fault of content: the description goes into ErrorDetail and the read stops there.
[[noreturn]] void FailWith(std::string& errorDetail, const std::string& detail) {
    errorDetail = detail;
    throw ReadFailure{};
}

// The entry is counted before its fields are read, so a file that ends inside it leaves it
// in the table with the fields it had.
void ReadButton(TextReader& reader, LibraryTables& library, std::string& errorDetail) {
    if (library.LibraryButtons.IsFull()) FailWith(errorDetail, "Too many buttons");
    LibraryButton& button = library.LibraryButtons.Append();
    SplitText description = SplitCategoryPrefix(reader.ReadFieldText());
    button.Description = std::move(description.Text);
    button.Category = std::move(description.Category);
    button.DefaultInput = reader.ReadFieldText();
    button.FormHtml = reader.ReadTextBlock();
}

// A link whose address would run a script on the page (javascript:, data:) is counted in
// `leftOut` and not kept: a library file may come from anywhere.
void ReadLinks(TextReader& reader, LibraryTables& library, std::string& errorDetail, int& leftOut) {
    while (!reader.AtEnd()) {
        const std::string field = reader.ReadFieldText();
        if (field.empty()) return;
        if (library.LibraryLinks.IsFull()) FailWith(errorDetail, "Too many links");
        LibraryLink& link = library.LibraryLinks.Append();
        SplitText description = SplitCategoryPrefix(field);
        link.Description = std::move(description.Text);
        link.Category = std::move(description.Category);
        link.Url = reader.ReadFieldText();
        if (!IsScriptOrDataAddress(link.Url)) continue;
        library.LibraryLinks.RemoveLast();
        ++leftOut;
    }
}

void ReadCategories(TextReader& reader, LibraryTables& library, std::string& errorDetail) {
    library.AllCategories = CategoryEntry{"", "All"};
    while (!reader.AtEnd()) {
        const std::string field = reader.ReadFieldText();
        if (field.empty()) return;
        if (library.Categories.IsFull()) FailWith(errorDetail, "Too many categories");
        SplitText name = SplitCategoryPrefix(field);
        library.Categories.Append(CategoryEntry{std::move(name.Category), std::move(name.Text)});
    }
}

void ReadSection(TextReader& reader, LibraryTables& library, std::string& errorDetail, int& linksLeftOut) {
    const std::string name = reader.ReadFieldText();
    if (name == "[BUTTON]") ReadButton(reader, library, errorDetail);
    else if (name == "[LINKS]") ReadLinks(reader, library, errorDetail, linksLeftOut);
    else if (name == "[CATEGORIES]") ReadCategories(reader, library, errorDetail);
    else if (!name.empty()) FailWith(errorDetail, "Unknown section: " + name);
}

// The icons of the store beside a library file join those of the library; a site that has an
// icon keeps it.
void AddStoredIcons(LibraryTables& library, const std::filesystem::path& path, Notices& notices) {
    IconMap icons;
    IconAddressMap addresses;
    ReadIconStoreFile(icons, addresses, path, notices);
    library.Icons.merge(icons);
    library.IconAddresses.merge(addresses);
}

}  // namespace

SplitText SplitCategoryPrefix(const std::string& text) {
    if (text.empty() || text.front() != '[') return {text, "OTHER"};
    const size_t close = text.find(']');
    // "[]" at the start names no key, and a "[" without "]" is no prefix: both keep the text.
    if (close == std::string::npos || close < 2) return {text, "OTHER"};
    return {text.substr(close + 1), ToUpperAscii(text.substr(1, close - 1))};
}

bool LoadLibraryText(LibraryTables& library, std::string_view text, bool clearFirst, std::string& errorDetail,
                     Notices& notices, std::string_view fileName) {
    try {
        TextReader reader(text);
        if (VersionOfLine(reader.ReadLine()) != LibraryVersion) FailWith(errorDetail, "Wrong file type");
        if (clearFirst) {
            library.LibraryButtons.Clear();
            library.LibraryLinks.Clear();
            library.Categories.Clear();
        }
        int linksLeftOut = 0;
        while (!reader.AtEnd()) ReadSection(reader, library, errorDetail, linksLeftOut);
        if (linksLeftOut > 0)
            notices.ShowWarning(ScriptAddressesLeftOut(linksLeftOut, FileNamePart(std::string(fileName))));
        return true;
    } catch (const ReadFailure& failure) {
        notices.ShowWarning(ReaderReport(heading::Importing, fileName, failure.pendingError, errorDetail));
        return false;
    }
}

bool LoadLibraryFile(LibraryTables& library, const std::filesystem::path& path, bool clearFirst,
                     std::string& errorDetail, Notices& notices) {
    std::string bytes;
    if (!ReadWithReport(path, bytes, heading::Importing, notices) ||
        !LoadLibraryText(library, bytes, clearFirst, errorDetail, notices, path.string()))
        return false;
    if (clearFirst) {
        library.Icons.clear();
        library.IconAddresses.clear();
    }
    AddStoredIcons(library, path, notices);
    return true;
}

std::set<std::string> SitesOfLibrary(const LibraryTables& library) {
    std::set<std::string> sites;
    for (const LibraryLink& link : library.LibraryLinks) sites.insert(SiteOf(link.Url));
    for (const LibraryButton& button : library.LibraryButtons)
        if (const auto search = SearchAddressOfForm(button.FormHtml)) sites.insert(SiteOf(search->Action));
    return sites;
}

bool LoadStartupLibrary(LibraryTables& library, const std::string& appFolder, std::string& errorDetail,
                        Notices& notices) {
    return LoadLibraryFile(library, appFolder + StartupLibraryName, true, errorDetail, notices);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "[NEWS]Daily paper": the prefix keeps the category, and the value is never empty, so it
// cannot end a section.
std::string PrefixedValue(const std::string& category, const std::string& text) {
    return LibraryFieldValue("[" + category + "]" + text);
}

}  // namespace

bool WriteLibraryFile(const LibraryTables& library, const std::filesystem::path& path, Notices& notices) {
    TextWriter out;
    WriteLibraryVersionLine(out);
    for (const LibraryButton& button : library.LibraryButtons)
        WriteButtonBlock(out, PrefixedValue(button.Category, button.Description), button.DefaultInput, button.FormHtml);
    BeginLinksSection(out);
    for (const LibraryLink& link : library.LibraryLinks)
        WriteLinkLines(out, PrefixedValue(link.Category, link.Description), link.Url);
    EndSection(out);
    if (library.Categories.Count() > 0) {
        out.Line("[CATEGORIES]");
        for (const CategoryEntry& category : library.Categories)
            out.Line(PrefixedValue(category.Category, category.DisplayName));
        EndSection(out);
    }

    return WriteLibraryWithIcons(out, path, heading::WritingLibrary, {library.Icons, library.IconAddresses},
                                 SitesOfLibrary(library), notices);
}

bool WriteLibraryWithIcons(const TextWriter& text, const std::filesystem::path& path, std::string_view heading,
                           const LibraryIcons& icons, const std::set<std::string>& sites, Notices& notices) {
    std::filesystem::path portal = path;
    portal.replace_extension(".kiv");
    std::error_code error;
    const bool storeOfPortal = path != portal && std::filesystem::exists(portal, error);
    StagedFile file;
    StagedIconStore store;
    if (!StageWithReport(text, file, path, TextWriter::Encoding::CodePage, heading, notices) ||
        (!storeOfPortal && !store.Stage(icons.icons, icons.addresses, sites, path, notices)) ||
        !CommitWithReport(file, path, heading, notices) || (!storeOfPortal && !store.Commit(notices)))
        return false;
    if (storeOfPortal && !icons.icons.empty())
        notices.ShowWarning("The site icons were not written beside " + path.string() + ": " +
                            IconStorePathFor(path).string() + " is the icon store of the portal " + portal.string() +
                            ".");
    return true;
}

// The field reader cuts a value at a comma, skips blanks before it and takes a leading double
// quote as the start of a quoted value, so such a value is written in double quotes. A quoted
// value ends at the next double quote: one inside it is written as &quot;, which the page shows
// as the same character. A line break cannot be carried at all and becomes a blank, as the
// editing dialogs make it.
std::string LibraryFieldValue(std::string_view value) {
    const std::string text = SingleLine(value);
    const bool readsBackAsItStands =
        text.find(',') == std::string::npos && (text.empty() || (!IsBlank(text.front()) && text.front() != '"'));
    if (readsBackAsItStands) return text;

    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += "&quot;";
        else quoted += c;
    }
    return quoted + '"';
}

void WriteLibraryVersionLine(TextWriter& out) { out.Line(std::to_string(LibraryVersion)); }

void WriteButtonBlock(TextWriter& out, const std::string& descriptionLine, const std::string& defaultInput,
                      const std::string& formHtml) {
    out.Line("[BUTTON]");
    out.Line(descriptionLine);
    out.Line(LibraryFieldValue(defaultInput));
    const std::string form = WithoutEmptyLines(formHtml);
    if (!form.empty()) out.Line(form);
    out.Line();
}

void BeginLinksSection(TextWriter& out) { out.Line("[LINKS]"); }

void WriteLinkLines(TextWriter& out, const std::string& descriptionLine, const std::string& url) {
    out.Line(descriptionLine);
    out.Line(LibraryFieldValue(url));
}

void EndSection(TextWriter& out) { out.Line(); }

}  // namespace kiv
