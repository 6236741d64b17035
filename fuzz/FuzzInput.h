#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "base/SilentNotices.h"
#include "base/TextEncoding.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "library/LibraryTables.h"
#include "portal/PortalFile.h"

namespace kiv::fuzz {

// libFuzzer's input as the text the readers take.
inline std::string_view InputText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whatever the portal reader makes of the bytes, whole or up to a fault: the editor goes on
// with such a document after a failed open, so the writers must take it too.
inline PortalDocument PortalFromBytes(const uint8_t* data, size_t size) {
    SilentNotices notices;
    PortalDocument doc;
    ReadPortalText(doc, InputText(data, size), notices);
    return doc;
}

// A broken invariant stops the run like a crash, so libFuzzer keeps the input.
inline void Require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

// An address the program fetches: http or https, nothing in it a request line could not carry.
inline void RequireWebAddress(std::string_view url) {
    Require(url.starts_with("http://") || url.starts_with("https://"), "an address fetched is http or https");
    for (const unsigned char c : url)
        Require(c > 0x20 && c < 0x7f, "an address fetched holds no blank, control or non-ASCII byte");
}

// A folder of this process under the temporary folder (TMPDIR: /dev/shm spares the disk), for the
// readers that take a path; it goes when the run ends.
class ScratchFolder {
public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / ("kiv-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The file of that name in the folder, holding the given bytes.
    std::filesystem::path Holding(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        Require(out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fclose(out) == 0,
                "the fuzz input is written to a scratch file");
        return file;
    }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The bytes a writer puts into its 8-bit text file.
inline std::string FileBytes(const std::string& text) { return EncodeTextFile(text); }

// Whatever the program holds, the portal file it writes reads back whole, and writing what was
// read gives the same bytes.
inline void RequirePortalRoundTrip(const PortalDocument& doc) {
    SilentNotices notices;
    const std::string bytes = FileBytes(PortalFileText(doc));
    PortalDocument read;
    Require(ReadPortalText(read, bytes, notices), "the portal file written reads back whole");
    Require(FileBytes(PortalFileText(read)) == bytes, "the portal file read back is written as the same bytes");
}

// The export of a portal reads back whole as a library, with every button and link, as long as
// a library can hold them.
inline void RequireExportReadsBack(const PortalDocument& doc) {
    if (doc.Links.Count() > MaxLibraryLinks || doc.Buttons.Count() > MaxLibraryButtons) return;
    SilentNotices notices;
    LibraryTables library;
    std::string errorDetail;
    Require(LoadLibraryText(library, FileBytes(ExportFileText(doc)), true, errorDetail, notices),
            "the export reads back whole as a library");
    Require(library.LibraryButtons.Count() == doc.Buttons.Count() && library.LibraryLinks.Count() == doc.Links.Count(),
            "the export reads back with every button and link");
}

// Links read from another program's file make a new portal that stays within its tables, and
// go into a library; the portal is returned for further checks.
inline PortalDocument RequirePortalAndLibraryOf(const BookmarkFile& bookmarks) {
    const auto shares = ShareRoom(FoldersWithLinks(bookmarks.Folders));
    Require(Fits(RoomLeft(shares)), "the new portal's shares fit its room");
    PortalDocument doc;
    BuildBookmarkPortal(doc, shares, bookmarks.Title);
    LibraryTables library;
    AddBookmarksToLibrary(bookmarks, library);
    return doc;
}

}  // namespace kiv::fuzz
