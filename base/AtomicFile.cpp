#include "base/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace kiv {
namespace {

constexpr int MaxLinkHops = 40;  // as the kernel allows
constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

std::string SystemError(int number) { return std::strerror(number); }

// The file a path names once every symbolic link in its last part is followed. A link that
// points nowhere yet gives the path it points to: the new file is made there.
bool FollowLinks(fs::path path, fs::path& followed, std::string& error) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            followed = path;
            return true;
        }
        std::error_code failure;
        const fs::path pointsTo = fs::read_symlink(path, failure);
        if (failure) {
            error = failure.message();
            return false;
        }
        path = pointsTo.is_absolute() ? pointsTo : path.parent_path() / pointsTo;
    }
    error = SystemError(ELOOP);
    return false;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The permission bits must allow writing, whoever runs the program: renaming over a file, or
// creating one in a folder, would otherwise go around its mode (root may do either).
bool MayWrite(const fs::path& path, const struct stat& info) {
    return (info.st_mode & AnyWriteBit) != 0 && access(path.c_str(), W_OK) == 0;
}

// Checks the target and the folder it lies in; `existing` tells whether the target exists.
bool CheckTarget(const fs::path& target, struct stat& info, bool& existing, std::string& error) {
    existing = stat(target.c_str(), &info) == 0;
    if (!existing && errno != ENOENT) {
        error = SystemError(errno);
        return false;
    }
    if (existing) {
        if (S_ISDIR(info.st_mode)) error = SystemError(EISDIR);
        else if (!S_ISREG(info.st_mode)) error = NotRegularFile;
        else if (!MayWrite(target, info)) error = SystemError(EACCES);
        if (!error.empty()) return false;
    }
    struct stat folder;
    const fs::path folderPath = FolderOf(target);
    if (stat(folderPath.c_str(), &folder) != 0) {
        error = SystemError(errno);
        return false;
    }
    if (!MayWrite(folderPath, folder)) {
        error = SystemError(EACCES);
        return false;
    }
    return true;
}

// The new files of a target are named ".NAME.new-PID-MOMENT".
std::string NewFilePrefix(const fs::path& target) { return "." + target.filename().string() + ".new-"; }

bool ProcessHasEnded(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A writer killed between creating its new file and the rename leaves that file behind; the
// next write of the same target removes it once the process that made it no longer runs.
// A file of a process that still runs may be about to be renamed and stays.
void RemoveLeftoversOfEndedWriters(const fs::path& target) {
    const std::string prefix = NewFilePrefix(target);
    std::error_code failure;
    for (fs::directory_iterator entry(FolderOf(target), failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid > 0 && pid != getpid() && ProcessHasEnded(static_cast<pid_t>(pid))) unlink(entry->path().c_str());
    }
}

// A new file beside the target, made with O_EXCL so that nothing that exists is ever written.
// Its name tells the process and the moment; a name that is taken is tried again.
int CreateBeside(const fs::path& target, fs::path& created) {
    const std::string prefix = NewFilePrefix(target) + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto moment = std::chrono::steady_clock::now().time_since_epoch().count() + attempt;
        created = FolderOf(target) / (prefix + std::to_string(moment));
        const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A rename is on the disk only when its folder is; a file system that cannot flush a folder
// has nothing to flush.
void FlushFolder(const fs::path& file) {
    const int fd = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

StagedFile::~StagedFile() { Discard(); }

bool StagedFile::Stage(const fs::path& target, std::string_view bytes, std::string& error) {
    Discard();
    struct stat info;
    bool existing = false;
    if (!FollowLinks(target, target_, error) || !CheckTarget(target_, info, existing, error)) return false;

    RemoveLeftoversOfEndedWriters(target_);
    fs::path created;
    const int fd = CreateBeside(target_, created);
    if (fd < 0) {
        error = SystemError(errno);
        return false;
    }
    if (existing) {
        fchmod(fd, info.st_mode & 07777);
        // Only root can hand a file to another owner; anyone else makes the new file their own.
        if (info.st_uid != geteuid() || info.st_gid != getegid()) (void)!fchown(fd, info.st_uid, info.st_gid);
    }
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        error = SystemError(written ? errno : writeErrno);
        unlink(created.c_str());
        return false;
    }
    staged_ = created;
    return true;
}

bool StagedFile::Commit(std::string& error) {
    if (staged_.empty()) {
        error = SystemError(ENOENT);
        return false;
    }
    if (rename(staged_.c_str(), target_.c_str()) != 0) {
        error = SystemError(errno);
        Discard();
        return false;
    }
    staged_.clear();
    FlushFolder(target_);
    return true;
}

void StagedFile::Discard() {
    if (staged_.empty()) return;
    unlink(staged_.c_str());
    staged_.clear();
}

bool ReplaceFile(const fs::path& target, std::string_view bytes, std::string& error) {
    StagedFile file;
    return file.Stage(target, bytes, error) && file.Commit(error);
}

}  // namespace kiv
