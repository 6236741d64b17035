#include "library/ExportFile.h"

#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "app/ErrorReports.h"
#include "app/Notices.h"
#include "library/LibraryFile.h"
#include "portal/PortalDocument.h"
#include "portal/TextFile.h"

namespace kiv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The reader ends a line at CR LF, at a lone CR and at a lone LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '\r' && text[pos] != '\n') continue;
        lines.push_back(text.substr(start, pos - start));
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        start = pos + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A one-line value, written so that the field reader gives it back whole. The reader cuts a
// value at a comma, skips blanks before it and takes a leading double quote as the start of a
// quoted value, so such a value is written in double quotes. A quoted value ends at the next
// double quote: one inside it is written as &quot;, which the page shows as the same character.
// A line break cannot be carried at all and becomes a blank, as the editing dialogs make it.
std::string ExportValue(std::string_view value) {
    std::string text;
    const std::vector<std::string_view> lines = SplitLines(value);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += ' ';
        text += lines[i];
    }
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

// An empty field ends the links section, so an empty description goes out as one blank.
std::string LinkDescriptionValue(const std::string& description) {
    return ExportValue(description.empty() ? " " : description);
}

// The form is read back up to the first empty line, so an empty line inside it is left out.
void WriteFormLines(TextWriter& out, const std::string& formHtml) {
    for (std::string_view line : SplitLines(formHtml))
        if (!line.empty()) out.Line(line);
}

}  // namespace

std::string CountText(int n, const std::string& singular, const std::string& plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    TextWriter out;
    out.Line("753");
    for (const Button& button : doc.Buttons) {
        out.Line("[BUTTON]");
        out.Line(ExportValue(button.Description));
        out.Line(ExportValue(button.DefaultInput));
        WriteFormLines(out, button.FormHtml);
        out.Line();
    }
    out.Line("[LINKS]");
    for (const Link& link : doc.Links) {
        out.Line(LinkDescriptionValue(link.Description));
        out.Line(ExportValue(link.Url));
    }
    out.Line();

    std::string error;
    if (!out.Save(path, TextWriter::Encoding::CodePage, error)) {
        notices.ShowWarning(WriterReport(heading::Exporting, path.string(), error));
        return false;
    }
    notices.ShowInfo("Exported " + CountText(doc.Buttons.Count(), "button", "buttons") + " and " +
                     CountText(doc.Links.Count(), "link", "links") + " to " + path.string());
    return true;
}

bool ImportLibraryFile(AppState& state, const std::filesystem::path& path, Notices& notices) {
    const bool readWhole = LoadLibraryFile(state.Library, path, false, state.Document.ErrorDetail, notices);
    notices.ShowInfo("The library has " +
                     CountText(state.Library.LibraryButtons.Count(), "button", "buttons") + " and " +
                     CountText(state.Library.LibraryLinks.Count(), "link", "links") + ".");
    return readWhole;
}

}  // namespace kiv
