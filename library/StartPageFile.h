#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "library/BookmarkFile.h"
#include "library/StartPageLinks.h"

namespace kiv {

class Notices;

// Reads the links of another start page's file into a BookmarkFile, a folder for each group in
// the file's order: the configuration of a self-hosted dashboard (YAML or JSON), a link
// manager's backup, or a browser's bookmark file. The kind is told by the content, not by the
// file's name. Pictures named by the file are looked for in folder (none when it is empty);
// placeholders are filled through environment.
// Returns false with errorDetail for text that cannot be read, for a file of another kind and
// for a file without links; then bookmarks holds nothing of it.
bool ReadStartPageText(std::string_view text, const std::filesystem::path& folder, BookmarkFile& bookmarks,
                       std::string& errorDetail, const EnvironmentLookup& environment = ProcessEnvironment());

// The same for a file, which is refused before it is read when it is too large. A dashboard whose
// configuration is split over several files (services.yaml, bookmarks.yaml, settings.yaml) is
// read whole from the file of any of them. On failure shows "Error importing file:" with the
// file's name and the reason.
bool ReadStartPageFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices,
                       const EnvironmentLookup& environment = ProcessEnvironment());
// The same, naming in kind what the file was found to be ("Dashy configuration", "bookmark file").
bool ReadStartPageFile(const std::filesystem::path& path, BookmarkFile& bookmarks, std::string& kind, Notices& notices,
                       const EnvironmentLookup& environment = ProcessEnvironment());

// A browser's bookmark file as ReadBookmarkFile reads it (an empty one holds no links and is no
// fault); any other file as another start page's, which must hold links.
bool ReadLinksFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices);

// The lines a report adds for links left out because of placeholders, or nothing.
std::string PlaceholderReport(const BookmarkFile& bookmarks);

}  // namespace kiv
