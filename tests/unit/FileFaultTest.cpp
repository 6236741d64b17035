// Every command that writes a file, against the faults a user meets: a full disk, a read-only
// folder or file, a folder where the file should be, a symbolic link, and the program killed
// between writing the new file and putting it in place. Afterwards the bytes on disk tell:
// a failure leaves every file as it was; a link is followed and stays a link.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "library/ExportFile.h"
#include "portal/NewPortal.h"
#include "session/PortalSession.h"
#include "session/SettingsFile.h"
#include "support/FakePlatform.h"
#include "support/FileFaults.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::FilesUnder;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::RunInChild;
using testing::SmallDisk;
using testing::TempFolder;
using testing::WriteBytes;

enum class Fault { FullDisk, ReadOnlyFolder, ReadOnlyFile, FolderInItsPlace, SymbolicLink, KilledBeforeRename };

const char* NameOf(Fault fault) {
    switch (fault) {
    case Fault::FullDisk: return "full disk";
    case Fault::ReadOnlyFolder: return "read-only folder";
    case Fault::ReadOnlyFile: return "read-only file";
    case Fault::FolderInItsPlace: return "folder in its place";
    case Fault::SymbolicLink: return "symbolic link";
    case Fault::KilledBeforeRename: return "killed before rename";
    }
    return "";
}

// The user's world: the portal being edited at home, the data folder, and the folder `disk`
// that holds the file a command writes, where the fault is made.
struct Scene {
    TempFolder root;
    fs::path home = root / "home";
    fs::path disk = root / "disk";
    std::unique_ptr<SmallDisk> smallDisk;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    PortalSession session{state, notices, platform};

    Scene() {
        fs::create_directories(home);
        fs::create_directories(disk);
        fs::create_directories(root / "data");
        state.DataFolder = (root / "data").string() + "/";
        platform.desktopFolder = disk.string();
        ResetToDefaults(state.Document);
        state.Document.Title = "Edited since";
        state.Document.Links.Append({"Example", "https://example.org/"});  // a store to write
        state.Document.Icons["example.org"] = std::string("\x89PNG\r\n\x1a\n", 8) + "new icon";
        session.TitleBoxText = [this] { return state.Document.Title; };
        session.CurrentFile = (home / "mine.kiv").string();
    }
    ~Scene() { fs::permissions(disk, fs::perms::owner_all, fs::perm_options::add); }
};

struct Command {
    const char* name;
    const char* target;               // the file it writes, in the folder `disk`
    int renamesBefore;                // of other files, before it puts its own in place
    std::function<bool(Scene&)> run;  // true when it says it succeeded
};

const Command SavingCommands[] = {
    {"Save", "portal.kiv", 0,
     [](Scene& s) {
         s.session.CurrentFile = (s.disk / "portal.kiv").string();
         return s.session.Save();
     }},
    {"Save As", "other.kiv", 0,
     [](Scene& s) {
         s.notices.QueueFile((s.disk / "other.kiv").string());
         s.notices.QueueAnswer(true);  // replace it
         return s.session.SaveAs();
     }},
    {"Copy Portal To Desktop", "mine.htm", 3,  // after saving the portal, its icons and its page
     [](Scene& s) {
         s.notices.QueueAnswer(true);  // replace it
         s.session.CopyPortalToDesktop();
         return s.notices.Last() == "The file mine.htm was copied to the Desktop.";
     }},
    {"Export", "export.zel", 0,
     [](Scene& s) { return WriteExportFile(s.state.Document, s.disk / "export.zel", s.notices); }},
    {"Shutdown's settings file", "kiv.ini", 0,
     [](Scene& s) { return WriteSettings(s.state, s.disk / "kiv.ini", s.notices); }},
    {"kivtool new", "tool.kiv", 0,
     [](Scene& s) {
         const std::string target = (s.disk / "tool.kiv").string();
         const pid_t child = fork();
         if (child == 0) {
             freopen("/dev/null", "w", stderr);
             execl(KIV_KIVTOOL, "kivtool", "new", "--force", target.c_str(), static_cast<char*>(nullptr));
             _exit(127);
         }
         int status = 0;
         waitpid(child, &status, 0);
         if (WIFSIGNALED(status)) raise(WTERMSIG(status));  // as if this process had been killed
         return WIFEXITED(status) && WEXITSTATUS(status) == 0;
     }},
};

// The files of the scene before the fault: every target with old bytes, a portal with its icons
// and its page.
void PlaceOldFiles(Scene& s) {
    for (const Command& command : SavingCommands)
        WriteBytes(s.disk / command.target, std::string("old ") + command.target);
    WriteBytes(s.disk / "portal.htm", "old page");
    WriteBytes(s.disk / "portal.icons", "old icons");
    WriteBytes(s.disk / "other.icons", "old other icons");
    WriteBytes(s.disk / "other.htm", "old other page");
    WriteBytes(s.root / "data" / "portal.bak", "old backup");
}

void MakeFault(Scene& s, Fault fault, const fs::path& target) {
    switch (fault) {
    case Fault::FullDisk: s.smallDisk->FillUp(); break;
    case Fault::ReadOnlyFolder:
        fs::permissions(s.disk, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        break;
    case Fault::ReadOnlyFile: chmod(target.c_str(), 0444); break;
    case Fault::FolderInItsPlace:
        fs::remove(target);
        fs::create_directory(target);
        break;
    case Fault::SymbolicLink:
        fs::create_directories(s.disk / "real");
        fs::rename(target, s.disk / "real" / target.filename());
        fs::create_symlink(fs::path("real") / target.filename(), target);
        break;
    case Fault::KilledBeforeRename: break;
    }
}

class FileFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(FileFaultTest, EveryWriterLeavesTheFilesWholeOrFollowsTheLink) {
    const Fault fault = GetParam();
    for (const Command& command : SavingCommands) {
        SCOPED_TRACE(std::string(command.name) + ", " + NameOf(fault));
        Scene s;
        if (fault == Fault::FullDisk) {
            s.smallDisk = std::make_unique<SmallDisk>(s.disk);
            if (!s.smallDisk->Mounted()) GTEST_SKIP() << "a full disk needs root to mount a small tmpfs";
        }
        PlaceOldFiles(s);
        const fs::path target = s.disk / command.target;
        MakeFault(s, fault, target);
        const auto before = FilesUnder(s.disk);
        const auto backup = ReadBytes(s.root / "data" / "portal.bak");

        if (fault == Fault::KilledBeforeRename) {
            if (!testing::KillsAtRename) GTEST_SKIP() << testing::NoKillAtRename;
            const int ended = RunInChild([&] { return command.run(s) ? 0 : 1; }, command.renamesBefore);
            EXPECT_LT(ended, 0);
            EXPECT_EQ(FilesUnder(s.disk, true), before);  // only the unfinished new file is left
        } else if (fault == Fault::SymbolicLink) {
            EXPECT_TRUE(command.run(s));
            EXPECT_EQ(fs::read_symlink(target), fs::path("real") / command.target);
            EXPECT_NE(ReadBytes(target), std::string("old ") + command.target);
            EXPECT_EQ(FilesUnder(s.disk, true), FilesUnder(s.disk));  // no file left behind
        } else {
            EXPECT_FALSE(command.run(s));
            EXPECT_EQ(FilesUnder(s.disk), before);
        }
        if (fault != Fault::SymbolicLink) {
            EXPECT_EQ(ReadBytes(s.root / "data" / "portal.bak"), backup);
        }
        if (fault == Fault::KilledBeforeRename) {
            EXPECT_TRUE(command.run(s));
            EXPECT_EQ(FilesUnder(s.disk, true), FilesUnder(s.disk));  // the next write removed the leftover
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFaultTest,
                         ::testing::Values(Fault::FullDisk, Fault::ReadOnlyFolder, Fault::ReadOnlyFile,
                                           Fault::FolderInItsPlace, Fault::SymbolicLink, Fault::KilledBeforeRename),
                         [](const auto& info) {
                             std::string name = NameOf(info.param);
                             std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                             return name;
                         });

}  // namespace
}  // namespace kiv
