#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/SilentNotices.h"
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

    const std::string& Hold(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            throw std::runtime_error("cannot write the fuzz input");
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// Writers under test write here: the whole path of writing runs, nothing is kept.
inline constexpr const char* DiscardPath = "/dev/null";

// Whatever the portal reader makes of the bytes, whole or up to a fault: the editor goes on
// with such a document after a failed open, so the writers must take it too.
inline PortalDocument PortalFromBytes(const uint8_t* data, size_t size) {
    static InputFile input;
    SilentNotices notices;
    PortalDocument doc;
    ReadPortalFile(doc, input.Hold(data, size), notices);
    return doc;
}

}  // namespace kiv::fuzz
