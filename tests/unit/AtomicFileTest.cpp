/*
 * Checks ReplaceFile, StagedFile and TextReader. FilesUnder gives a folder's contents as a map of
 * names to contents, with folders and links described in words, so each test can show that nothing
 * is left behind. A staged write puts the new bytes in a hidden file beside the target, named
 * after the target and the writer's process id, and renaming it brings it in. The cases cover
 * keeping permission bits, throwing away an uncommitted stage, clearing a killed writer's
 * leftovers, following chains of links, and refusing targets that must not be replaced.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/AtomicFile.h"
#include "base/TextFile.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using testing::FilesUnder;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(AtomicFile, ReplacesAFileKeepingItsPermissionBits) {
    TempFolder folder;
    const fs::path target = folder / "kiv.ini";
    WriteBytes(target, "old");
    // 0640 is a mode a fresh file would not usually get, so finding it afterwards shows the mode
    // was carried over.
    chmod(target.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(ReplaceFile(target, "new", error)) << error;
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ModeOf(target), 0640u);
    // A single file means the staged file was renamed over the target.
    EXPECT_EQ(FilesUnder(folder.Path()).size(), 1u);  // no new file left beside it

    // A target that does not exist yet is created.
    ASSERT_TRUE(ReplaceFile(folder / "fresh.kiv", "made", error)) << error;
    EXPECT_EQ(ReadBytes(folder / "fresh.kiv"), "made");
}

TEST(AtomicFile, AStagedFileThatIsNotCommittedLeavesTheTargetAsItWas) {
    TempFolder folder;
    const fs::path target = folder / "portal.kiv";
    WriteBytes(target, "old");
    {
        StagedFile file;
        std::string error;
        ASSERT_TRUE(file.Stage(target, "new", error));
        // Two files: the target and its staged copy, which the StagedFile destructor removes at
        // the end of this scope.
        EXPECT_EQ(FilesUnder(folder.Path()).size(), 2u);
    }
    EXPECT_EQ(FilesUnder(folder.Path()), (std::map<std::string, std::string>{{"portal.kiv", "old"}}));
}

// A writer killed between staging and the rename: its new file stays until the next write of
// the same target, which removes it once that process has ended. A staged file of a process
// that still runs, and the new files of other targets, are left alone.
TEST(AtomicFile, TheNextWriteRemovesTheNewFileOfAKilledWriter) {
    TempFolder folder;
    const fs::path target = folder / "portal.kiv";
    WriteBytes(target, "old");
    // The child stages and then calls _exit, which runs no destructors, so its staged file stays
    // as a kill would leave it.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        StagedFile file;
        std::string error;
        _exit(file.Stage(target, "half", error) ? 0 : 1);  // ends without Commit or Discard, as a kill would
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(FilesUnder(folder.Path()).size(), 2u);
    // Shaped like a staged file, but for a different target, so it must survive.
    WriteBytes(folder / ".portal.htm.new-1-5", "another target's");

    // This process is still alive, so its own staged file must also survive the cleanup.
    StagedFile running;  // this process's own, not yet committed
    std::string error;
    ASSERT_TRUE(running.Stage(folder / "portal.kiv", "mine", error)) << error;
    ASSERT_TRUE(ReplaceFile(target, "new", error)) << error;

    auto files = FilesUnder(folder.Path());
    // Three files remain: the new target, the other target's file and this process's staged file;
    // only the dead child's file is gone.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files["portal.kiv"], "new");
    EXPECT_EQ(files[".portal.htm.new-1-5"], "another target's");
    const auto own = std::find_if(files.begin(), files.end(), [](const auto& file) {
        return file.first.starts_with(".portal.kiv.new-" + std::to_string(getpid()) + "-");
    });
    ASSERT_NE(own, files.end());
    EXPECT_EQ(own->second, "mine");
}

// The write through second reaches real/portal.kiv through first, and every link stays a link. The
// dangling link gets its target, nowhere.kiv, created relative to the link's folder.
TEST(AtomicFile, FollowsChainsOfLinksToTheFileAndKeepsTheLinks) {
    TempFolder folder;
    fs::create_directories(folder / "real");
    WriteBytes(folder / "real" / "portal.kiv", "old");
    fs::create_symlink("real/portal.kiv", folder / "first");
    fs::create_symlink("first", folder / "second");
    fs::create_symlink("nowhere.kiv", folder / "dangling");
    std::string error;
    ASSERT_TRUE(ReplaceFile(folder / "second", "new", error)) << error;
    ASSERT_TRUE(ReplaceFile(folder / "dangling", "made", error)) << error;
    EXPECT_EQ(FilesUnder(folder.Path()), (std::map<std::string, std::string>{
                                             {"real", "folder"},
                                             {"real/portal.kiv", "new"},
                                             {"first", "link to real/portal.kiv"},
                                             {"second", "link to first"},
                                             {"dangling", "link to nowhere.kiv"},
                                             {"nowhere.kiv", "made"},
                                         }));
}

TEST(AtomicFile, RefusesWhatItMustNotReplace) {
    TempFolder folder;
    WriteBytes(folder / "read-only", "kept");
    chmod((folder / "read-only").c_str(), 0444);
    fs::create_directories(folder / "folder");
    mkfifo((folder / "fifo").c_str(), 0644);
    fs::create_directories(folder / "locked");
    chmod((folder / "locked").c_str(), 0555);
    // Errors come back as the system's texts, except for a fifo, which gets a text of its own.
    // "locked" is a folder without write permission, so nothing can be created in it.
    const std::pair<std::string, std::string> cases[] = {
        {"read-only", "Permission denied"},  // even for root: a rename would go around its mode
        {"folder", "Is a directory"},
        {"fifo", "Not a regular file"},
        {"locked/new.kiv", "Permission denied"},
        {"no/such/folder/p.kiv", "No such file or directory"},
    };
    const auto before = FilesUnder(folder.Path());
    for (const auto& [name, report] : cases) {
        std::string error;
        EXPECT_FALSE(ReplaceFile(folder / name, "new", error)) << name;
        EXPECT_EQ(error, report) << name;
    }
    // No refused attempt may leave a staged file behind.
    EXPECT_EQ(FilesUnder(folder.Path()), before);
    // Gives the folder back its write permission before TempFolder removes the tree.
    chmod((folder / "locked").c_str(), 0755);
}

TEST(TextReader, ReadsOnlyRegularFilesAndAFifoAtOnce) {
    TempFolder folder;
    mkfifo((folder / "fifo").c_str(), 0644);  // opening it for reading would wait for a writer
    fs::create_directories(folder / "folder");
    // /dev/null is a character device, and it is refused just as a fifo and a folder are.
    for (const fs::path& path : {folder / "fifo", folder / "folder", fs::path("/dev/null")}) {
        TextReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(path, error)) << path;
        EXPECT_EQ(error, NotRegularFile) << path;
    }
}

}  // namespace
}  // namespace kiv
