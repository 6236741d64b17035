/*
 * Writes a portal's buttons and links in the library file's layout, without category prefixes and
 * with no categories section. ExportWriter builds the text once for both uses: ExportFileText
 * returns it as a string, and WriteExportFile passes it to WriteLibraryWithIcons together with the
 * portal's icons and sites.
 */
#include "library/ExportFile.h"

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/CountText.h"
#include "library/LibraryFile.h"
#include "portal/PortalDocument.h"
#include "portal/SiteIcons.h"

namespace kiv {
namespace {

// An empty field ends the links section, so an empty description goes out as one blank.
std::string LinkDescriptionValue(const std::string& description) {
    // LibraryFieldValue then quotes the lone blank, because it leads with a blank, so the line
    // written is a blank between two double quotes.
    return LibraryFieldValue(description.empty() ? " " : description);
}

TextWriter ExportWriter(const PortalDocument& doc) {
    TextWriter out;
    WriteLibraryVersionLine(out);
    for (const Button& button : doc.Buttons)
        WriteButtonBlock(out, LibraryFieldValue(button.Description), button.DefaultInput, button.FormHtml);
    BeginLinksSection(out);
    for (const Link& link : doc.Links) WriteLinkLines(out, LinkDescriptionValue(link.Description), link.Url);
    EndSection(out);
    return out;
}

}  // namespace

std::string ExportFileText(const PortalDocument& doc) { return ExportWriter(doc).Text(); }

std::string ExportedReport(const PortalDocument& doc, const std::string& where) {
    return "Exported " + CountText(doc.Buttons.Count(), "button", "buttons") + " and " +
           CountText(doc.Links.Count(), "link", "links") + " to " + where;
}

bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    if (!WriteLibraryWithIcons(ExportWriter(doc), path, heading::Exporting, {doc.Icons, doc.IconAddresses},
                               SitesOfPortal(doc), notices))
        return false;
    // Shown only after both staging and commit succeed; on failure the writer has already shown
    // its own report.
    notices.ShowInfo(ExportedReport(doc, path.string()));
    return true;
}

}  // namespace kiv
