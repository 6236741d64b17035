#pragma once

#include <filesystem>
#include <string>

namespace kiv {

class Notices;
struct PortalDocument;

class TextWriter;

struct BookmarkExportCounts {
    int Links = 0;
    int Folders = 0;
    int Skipped = 0;  // links whose address is not a web or file address
};

// The portal's links in layout order as a bookmark file that browsers import (UTF-8): each
// label starts a folder named after its text without HTML tags; links before the first label
// go into a folder named after the portal's title. Only web and file addresses are written,
// the others are counted as skipped; folders without links are left out.
BookmarkExportCounts WriteBookmarkLines(const PortalDocument& doc, TextWriter& out);

// Writes the bookmark file and reports "Exported ... to" the path, or the writer's failure.
bool WriteBookmarkFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);

// The File menu's Export Bookmarks: asks for the file, then writes it.
bool ExportBookmarks(const PortalDocument& doc, Notices& notices);

inline constexpr const char* BookmarkFilter = "HTML files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*";

}  // namespace kiv
