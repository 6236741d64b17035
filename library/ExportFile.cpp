#include "library/ExportFile.h"

#include <string_view>

#include "library/LibraryTables.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "library/LibraryFile.h"
#include "portal/FileSafeText.h"
#include "portal/PortalDocument.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// A one-line value, written so that the field reader gives it back whole. The reader cuts a
// value at a comma, skips blanks before it and takes a leading double quote as the start of a
// quoted value, so such a value is written in double quotes. A quoted value ends at the next
// double quote: one inside it is written as &quot;, which the page shows as the same character.
// A line break cannot be carried at all and becomes a blank, as the editing dialogs make it.
std::string ExportValue(std::string_view value) {
    const std::string text = SingleLine(value);
    const bool readsBackAsItStands =
        text.find(',') == std::string::npos &&
        (text.empty() || (!IsBlank(text.front()) && text.front() != '"'));
    if (readsBackAsItStands) return text;

    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += "&quot;";
        else quoted += c;
    }
    return quoted + '"';
}

namespace {

// An empty field ends the links section, so an empty description goes out as one blank.
std::string LinkDescriptionValue(const std::string& description) {
    return ExportValue(description.empty() ? " " : description);
}

TextWriter ExportWriter(const PortalDocument& doc) {
    TextWriter out;
    out.Line(LibraryFormatVersion);
    for (const Button& button : doc.Buttons)
        WriteButtonBlock(out, ExportValue(button.Description), button.DefaultInput, button.FormHtml);
    out.Line("[LINKS]");
    for (const Link& link : doc.Links) {
        out.Line(LinkDescriptionValue(link.Description));
        out.Line(ExportValue(link.Url));
    }
    out.Line();
    return out;
}

}  // namespace

void WriteButtonBlock(TextWriter& out, const std::string& descriptionLine, const std::string& defaultInput,
                      const std::string& formHtml) {
    out.Line("[BUTTON]");
    out.Line(descriptionLine);
    out.Line(ExportValue(defaultInput));
    const std::string form = WithoutEmptyLines(formHtml);
    if (!form.empty()) out.Line(form);
    out.Line();
}

std::string CountText(int n, const std::string& singular, const std::string& plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string ExportFileText(const PortalDocument& doc) { return ExportWriter(doc).Text(); }

std::string ExportedReport(const PortalDocument& doc, const std::string& where) {
    return "Exported " + CountText(doc.Buttons.Count(), "button", "buttons") + " and " +
           CountText(doc.Links.Count(), "link", "links") + " to " + where;
}

bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    if (!SaveWithReport(ExportWriter(doc), path, TextWriter::Encoding::CodePage, heading::Exporting, notices))
        return false;
    notices.ShowInfo(ExportedReport(doc, path.string()));
    return true;
}

std::string LibrarySizeText(const LibraryTables& library) {
    return "The library has " + CountText(library.LibraryButtons.Count(), "button", "buttons") + " and " +
           CountText(library.LibraryLinks.Count(), "link", "links") + ".";
}

bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices) {
    const bool readWhole = LoadLibraryFile(library, path, false, errorDetail, notices);
    notices.ShowInfo(LibrarySizeText(library));
    return readWhole;
}

}  // namespace kiv
