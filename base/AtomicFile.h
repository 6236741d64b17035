#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kiv {

// Replaces a file so that it is either the old file or the whole new one, never a part: the new
// bytes go to a file created beside the target (never over anything that exists), are flushed
// to the disk and only then renamed over the target. A target reached through a symbolic link
// is replaced where the link points (the link stays); a replaced file keeps its permission bits.
// A target that is a folder, is no regular file, or has no write permission is refused.
//
// Stage first, then Commit; an object that is not committed removes its new file again, so on
// any failure the target is exactly as it was. Errors are the system's descriptions.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes the bytes to a new file beside the target and flushes it to the disk.
    bool Stage(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    // Renames the staged file over the target and flushes the folder.
    bool Commit(std::string& error);
    // Removes the staged file; the target stays as it was.
    void Discard();

    // The file that Commit replaces: the target with its symbolic links followed.
    const std::filesystem::path& Target() const { return target_; }

private:
    std::filesystem::path target_;
    std::filesystem::path staged_;
};

// Stage and Commit in one.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// The report of an input that is not a regular file (a FIFO, a socket, a device, a folder).
inline constexpr const char* NotRegularFile = "Not a regular file";

}  // namespace kiv
