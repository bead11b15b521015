// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/atomic_file.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr AtomicFileCalls SYSTEM_CALLS{::write, ::fsync, ::close, ::rename};
AtomicFileCalls calls = SYSTEM_CALLS;

// Temporary files are named "<target's name>.tmp-XXXXXX".
constexpr const char *TEMPORARY_INFIX = ".tmp-";
constexpr std::size_t UNIQUE_CHARS = 6;

// The file the name finally leads to, following symbolic links (relative ones from the link's
// folder); the name itself when it is no link or the chain is too long.
fs::path ResolvedTarget(const fs::path &name) {
    fs::path target = name;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error))
            return target;
        const fs::path link = fs::read_symlink(target, error);
        if (error)
            return target;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return name;
}

bool WriteAll(int fd, const std::string &content) {
    const char *data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The permissions a new file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary files of earlier saves of target that were killed before they could
// clean up: a live save holds a lock on its temporary file, a dead one does not.
void RemoveAbandonedTemporaries(const fs::path &folder, const std::string &targetName) {
    const std::string prefix = targetName + TEMPORARY_INFIX;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + UNIQUE_CHARS || name.rfind(prefix, 0) != 0)
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

// Syncs the folder so that the rename itself survives a power cut. File systems that cannot
// sync a folder say EINVAL; that is no failure of the save.
bool SyncFolder(const fs::path &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = calls.fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

AtomicFileCalls SetAtomicFileCalls(AtomicFileCalls replacement) {
    const AtomicFileCalls previous = calls;
    calls.write = replacement.write ? replacement.write : SYSTEM_CALLS.write;
    calls.fsync = replacement.fsync ? replacement.fsync : SYSTEM_CALLS.fsync;
    calls.close = replacement.close ? replacement.close : SYSTEM_CALLS.close;
    calls.rename = replacement.rename ? replacement.rename : SYSTEM_CALLS.rename;
    return previous;
}

bool WriteFileAtomically(const std::string &fileName,
                         const std::function<void(std::ostream &)> &write) {
    if (fileName.empty())
        return false;
    std::ostringstream text(std::ios::binary);
    write(text);
    if (!text)
        return false;
    const std::string content = text.str();

    const fs::path target = ResolvedTarget(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    RemoveAbandonedTemporaries(folder, targetName);

    // 1. A temporary file of our own, locked for as long as it is ours, with the mode of the
    // file it replaces.
    std::string temporary = (folder / (targetName + TEMPORARY_INFIX)).string();
    temporary.append(UNIQUE_CHARS, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                            ? old.st_mode & 07777
                            : NewFileMode();

    // 2. Write, sync and close, each checked; 3. rename over the target.
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && calls.fsync(fd) == 0;
    written = calls.close(fd) == 0 && written;
    if (!written || calls.rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // 4. The folder, so that the new name is kept too.
    return SyncFolder(folder);
}
