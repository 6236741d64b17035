/*
 * Writes the portal's layout as a bookmark file that browsers import. WriteBookmarkLines walks the
 * layout codes in order and hands the links to a FolderWriter. The writer holds one folder at a
 * time and writes it only when the next label starts or the walk ends. Counts of links, folders
 * and skipped addresses go back to the caller. WriteBookmarkFile saves the lines as UTF-8 and
 * reports the counts, and ExportBookmarks first asks for the path.
 */
#include "library/BookmarkExport.h"

#include <vector>

#include "base/DataUri.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/CountText.h"
#include "portal/FormTags.h"
#include "portal/PortalDocument.h"
#include "portal/SiteIcons.h"

namespace kiv {
namespace {

constexpr const char* ExportCaption = "Export Bookmarks";
constexpr const char* DefaultBookmarkFile = "bookmarks.html";

// Collects one folder's links and writes the folder once it has any.
class FolderWriter {
public:
    FolderWriter(TextWriter& out, int& folders, const IconMap& icons) : out_(out), folders_(folders), icons_(icons) {}

    // Finishing first means a label followed directly by another label writes no folder of its
    // own.
    void Start(std::string name) {
        Finish();
        name_ = std::move(name);
    }

    // Keeps a pointer, so the link must outlive the next Finish; here the document outlives the
    // writer.
    void Add(const Link& link) { links_.push_back(&link); }

    void Finish() {
        // A folder without links writes nothing and is not counted.
        if (links_.empty()) return;
        out_.Line("    <DT><H3>", EscapeHtml(name_), "</H3>");
        out_.Line("    <DL><p>");
        for (const Link* link : links_)
            out_.Line("        <DT><A HREF=\"", EscapeHtml(link->Url), "\"", IconAttribute(*link), ">",
                      EscapeHtml(PlainTextOfHtml(link->Description)), "</A>");
        out_.Line("    </DL><p>");
        // folders_ refers to the caller's counter, so counts.Folders rises as each folder is
        // written.
        ++folders_;
        links_.clear();
    }

private:
    // The site's icon goes with the link, so a browser that imports the file shows it.
    std::string IconAttribute(const Link& link) const {
        const auto icon = icons_.find(SiteOf(link.Url));
        // The site's stored PNG goes in as a data URI; a site with no stored icon writes no
        // attribute.
        return icon == icons_.end() ? std::string() : " ICON=\"" + PngDataUri(icon->second) + "\"";
    }

    TextWriter& out_;
    int& folders_;
    const IconMap& icons_;
    std::string name_;
    std::vector<const Link*> links_;
};

}  // namespace

BookmarkExportCounts WriteBookmarkLines(const PortalDocument& doc, TextWriter& out) {
    BookmarkExportCounts counts;
    out.Line("<!DOCTYPE NETSCAPE-Bookmark-file-1>");
    out.Line("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">");
    out.Line("<TITLE>Bookmarks</TITLE>");
    out.Line("<H1>Bookmarks</H1>");
    out.Line("<DL><p>");
    FolderWriter folder(out, counts.Folders, doc.Icons);
    // Links before the first label go into a folder named after the portal's title.
    folder.Start(PlainTextOfHtml(doc.Title));
    for (const int32_t code : doc.Layout) {
        const int index = IndexOfCode(code);
        const CodeKind kind = KindOfCode(code);
        // A label whose text is not found starts no folder, so its links join the folder before
        // it.
        if (kind == CodeKind::Label) {
            if (const std::string* text = doc.TextLines.Find(index)) folder.Start(PlainTextOfHtml(*text));
        } else if (const Link* link = doc.Links.Find(index); kind == CodeKind::Link && link && !IsDeleted(*link)) {
            if (IsWebOrFileAddress(link->Url)) {
                folder.Add(*link);
                ++counts.Links;
            } else {
                ++counts.Skipped;
            }
        }
    }
    folder.Finish();
    out.Line("</DL><p>");
    return counts;
}

bool WriteBookmarkFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    TextWriter out;
    const BookmarkExportCounts counts = WriteBookmarkLines(doc, out);
    // On failure the save reports it, and no summary is shown.
    if (!SaveWithReport(out, path, TextWriter::Encoding::Utf8, heading::ExportingBookmarks, notices)) return false;
    std::string report = "Exported " + CountText(counts.Links, "link", "links") + " in " +
                         CountText(counts.Folders, "folder", "folders") + " to " + path.string();
    // For example, 12 links in 3 folders with 2 skipped gives the summary plus a second line
    // saying "Left out 2 links that are…".
    if (counts.Skipped > 0)
        report += CRLF + ("Left out " + CountText(counts.Skipped, "link that is", "links that are") +
                          " not a web or file address.");
    notices.ShowInfo(report);
    return true;
}

bool ExportBookmarks(const PortalDocument& doc, Notices& notices) {
    // Offered as the name in the save dialog, which can replace it with the chosen path.
    std::string path = DefaultBookmarkFile;
    if (!notices.ShowSaveDialog(path, BookmarkFilter, ExportCaption)) return false;
    return WriteBookmarkFile(doc, path, notices);
}

}  // namespace kiv
