#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/SilentNotices.h"
#include "base/TextEncoding.h"
#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "library/LibraryTables.h"
#include "portal/PortalFile.h"

namespace kiv::fuzz {

// The readers take a path, so each input is put into a file of this process's own: an
// in-memory file reached through /proc, rewritten for every input, never on disk.
class InputFile {
public:
    InputFile() : fd_(memfd_create("kiv-fuzz-input", 0)) {
        if (fd_ < 0) throw std::runtime_error("memfd_create failed");
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~InputFile() { close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& Hold(const std::string& bytes) {
        return Hold(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    const std::string& Hold(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            throw std::runtime_error("cannot write the fuzz input");
        return path_;
    }

private:
    int fd_;
    std::string path_;
};


// Whatever the portal reader makes of the bytes, whole or up to a fault: the editor goes on
// with such a document after a failed open, so the writers must take it too.
inline PortalDocument PortalFromBytes(const uint8_t* data, size_t size) {
    static InputFile input;
    SilentNotices notices;
    PortalDocument doc;
    ReadPortalFile(doc, input.Hold(data, size), notices);
    return doc;
}

// A broken invariant stops the run like a crash, so libFuzzer keeps the input.
inline void Require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

// The bytes a writer puts into its 8-bit text file.
inline std::string FileBytes(const std::string& text) { return EncodeTextFile(text); }

// Whatever the program holds, the portal file it writes reads back whole, and writing what was
// read gives the same bytes.
inline void RequirePortalRoundTrip(const PortalDocument& doc) {
    static InputFile file;
    SilentNotices notices;
    const std::string bytes = FileBytes(PortalFileText(doc));
    PortalDocument read;
    Require(ReadPortalFile(read, file.Hold(bytes), notices), "the portal file written reads back whole");
    Require(FileBytes(PortalFileText(read)) == bytes, "the portal file read back is written as the same bytes");
}

// The export of a portal reads back whole as a library, with every button and link, as long as
// a library can hold them.
inline void RequireExportReadsBack(const PortalDocument& doc) {
    if (doc.Links.Count() > MaxLibraryLinks || doc.Buttons.Count() > MaxLibraryButtons) return;
    static InputFile file;
    SilentNotices notices;
    LibraryTables library;
    std::string errorDetail;
    Require(LoadLibraryFile(library, file.Hold(FileBytes(ExportFileText(doc))), true, errorDetail, notices),
            "the export reads back whole as a library");
    Require(library.LibraryButtons.Count() == doc.Buttons.Count() && library.LibraryLinks.Count() == doc.Links.Count(),
            "the export reads back with every button and link");
}

}  // namespace kiv::fuzz
