#pragma once

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/TempFolder.h"

namespace kiv::testing {

#if defined(__x86_64__)
// Killing a writer at its rename traps the rename system call and reads its arguments from the
// registers, which this does for x86-64 only.
inline constexpr bool KillsAtRename = true;

// How many more renames the child of RunInChild may make before it is killed.
inline int& RenamesLeft() {
    static int left = 0;
    return left;
}

// A rename trapped by the filter below: made here (with renameat2, which the filter lets
// through) while renames are left, else the process is killed on the spot.
inline void OnRename(int, siginfo_t*, void* context) {
    if (RenamesLeft()-- <= 0) raise(SIGKILL);
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const long result = syscall(SYS_renameat2, AT_FDCWD, reinterpret_cast<const char*>(registers[REG_RDI]), AT_FDCWD,
                                reinterpret_cast<const char*>(registers[REG_RSI]), 0);
    registers[REG_RAX] = result < 0 ? -errno : result;
}

// From the call on, this process is killed at its rename number `allowed` + 1: the step between
// writing a new file in full and putting it in place. A program it starts is killed at its
// first rename. Only for a child process of a test.
inline void KillAtRename(int allowed) {
    RenamesLeft() = allowed;
    struct sigaction action {};
    action.sa_sigaction = OnRename;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGSYS, &action, nullptr);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(99);
}

#else
inline constexpr bool KillsAtRename = false;
inline void KillAtRename(int) { _exit(98); }
#endif

// Why a test that kills a writer at its rename is skipped on this machine.
inline constexpr const char* NoKillAtRename = "killing a writer at its rename is built for x86-64 only";

// Runs the step in a child process, killed at its rename number killAtRename + 1 when that is
// not negative. Returns the child's exit status, or -signal when a signal ended it.
template <typename Step>
int RunInChild(Step step, int killAtRename) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (killAtRename >= 0) KillAtRename(killAtRename);
        _exit(step());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// A small file system of its own at a folder, to be filled up (needs root). Mounted() tells
// whether it could be made.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder) : folder_(folder) {
        mounted_ = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }

    // Writes a filler file until the disk has no room left (tmpfs hands out whole pages).
    void FillUp() const {
        const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string page(4096, 'x');
        while (fd >= 0 && write(fd, page.data(), page.size()) > 0) {}
        if (fd >= 0) close(fd);
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// Every file and link under a folder with its bytes (or where the link points). A new file a
// killed writer left behind (".name.new-...") is left out when asked.
inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder,
                                                     bool withoutLeftovers = false) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (withoutLeftovers && name.front() == '.' && name.find(".new-") != std::string::npos) continue;
        const std::string relative = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) files[relative] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) files[relative] = "folder";
        else if (entry.is_regular_file()) files[relative] = ReadBytes(entry.path());
        else files[relative] = "special file";
    }
    return files;
}

}  // namespace kiv::testing
