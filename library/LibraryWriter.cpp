/*
 * Writes the whole LibraryTables in the library format. The file has a version line, each button
 * as a block, a [LINKS] section of two lines per link, and a [CATEGORIES] section only when
 * categories exist. Each description and display name carries its category key as a bracketed
 * prefix, so the reader can restore the Category fields.
 */
#include "library/LibraryWriter.h"

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/ExportFile.h"
#include "library/LibraryTables.h"

namespace kiv {
namespace {

// "[NEWS]Daily paper": the prefix keeps the category, and the value is never empty, so it
// cannot end a section.
std::string PrefixedValue(const std::string& category, const std::string& text) {
    return ExportValue("[" + category + "]" + text);
}

}  // namespace

bool WriteLibraryFile(const LibraryTables& library, const std::filesystem::path& path, Notices& notices) {
    TextWriter out;
    out.Line(LibraryFormatVersion);
    for (const LibraryButton& button : library.LibraryButtons)
        WriteButtonBlock(out, PrefixedValue(button.Category, button.Description), button.DefaultInput, button.FormHtml);
    out.Line("[LINKS]");
    for (const LibraryLink& link : library.LibraryLinks) {
        out.Line(PrefixedValue(link.Category, link.Description));
        out.Line(ExportValue(link.Url));
    }
    // This line is written even when there are no links, so the [LINKS] section is always closed
    // by an empty line.
    out.Line();
    if (library.Categories.Count() > 0) {
        out.Line("[CATEGORIES]");
        for (const CategoryEntry& category : library.Categories)
            out.Line(PrefixedValue(category.Category, category.DisplayName));
        out.Line();
    }

    // The text is encoded in the code page, and the return value tells whether the save succeeded.
    return SaveWithReport(out, path, TextWriter::Encoding::CodePage, heading::WritingLibrary, notices);
}

}  // namespace kiv
