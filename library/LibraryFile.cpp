#include "library/LibraryFile.h"

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "portal/NewPortal.h"
#include "base/TextFile.h"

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

void ReadLinks(TextReader& reader, LibraryTables& library, std::string& errorDetail) {
    while (!reader.AtEnd()) {
        const std::string field = reader.ReadFieldText();
        if (field.empty()) return;
        if (library.LibraryLinks.IsFull()) FailWith(errorDetail, "Too many links");
        LibraryLink& link = library.LibraryLinks.Append();
        SplitText description = SplitCategoryPrefix(field);
        link.Description = std::move(description.Text);
        link.Category = std::move(description.Category);
        link.Url = reader.ReadFieldText();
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

void ReadSection(TextReader& reader, LibraryTables& library, std::string& errorDetail) {
    const std::string name = reader.ReadFieldText();
    if (name == "[BUTTON]") ReadButton(reader, library, errorDetail);
    else if (name == "[LINKS]") ReadLinks(reader, library, errorDetail);
    else if (name == "[CATEGORIES]") ReadCategories(reader, library, errorDetail);
    else if (!name.empty()) FailWith(errorDetail, "Unknown section: " + name);
}

}  // namespace

SplitText SplitCategoryPrefix(const std::string& text) {
    if (text.empty() || text.front() != '[') return {text, "OTHER"};
    const size_t close = text.find(']');
    // "[]" at the start names no key, and a "[" without "]" is no prefix: both keep the text.
    if (close == std::string::npos || close < 2) return {text, "OTHER"};
    return {text.substr(close + 1), ToUpperAscii(text.substr(1, close - 1))};
}

bool LoadLibraryFile(LibraryTables& library, const std::filesystem::path& path, bool clearFirst,
                     std::string& errorDetail, Notices& notices) {
    try {
        TextReader reader;
        std::string openError;
        if (!reader.Open(path, openError)) throw ReadFailure{openError};
        if (VersionOfLine(reader.ReadLine()) != LibraryVersion) FailWith(errorDetail, "Wrong file type");
        if (clearFirst) {
            library.LibraryButtons.Clear();
            library.LibraryLinks.Clear();
            library.Categories.Clear();
        }
        while (!reader.AtEnd()) ReadSection(reader, library, errorDetail);
        return true;
    } catch (const ReadFailure& failure) {
        notices.ShowWarning(ReaderReport(heading::Importing, path.string(), failure.pendingError, errorDetail));
        return false;
    }
}

bool LoadStartupLibrary(LibraryTables& library, const std::string& appFolder, std::string& errorDetail,
                        Notices& notices) {
    return LoadLibraryFile(library, appFolder + StartupLibraryName, true, errorDetail, notices);
}

}  // namespace kiv
