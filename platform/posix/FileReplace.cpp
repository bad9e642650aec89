// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of the all-or-nothing replace: mkostemp and flock for the copy, rename and fsync of the folder.
#include "platform/FileReplace.h"
#include "platform/NewFileMode.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund::platform {

namespace {

// Makes a rename in the folder reach the disk with the folder itself.
void SyncFolder(const std::string& folder)
{
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

} // namespace

// The folder keeps its slash, so folder + name gives a usable path again: "a/b.ini" gives "a/" and
// "b.ini", a bare "b.ini" gives "./" and "b.ini".
TPathParts SplitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A rename onto a link replaces the link itself, so links are followed here to the name they end
// at, even one that does not exist yet.
std::string ResolvedPath(const std::string& start)
{
    std::string path = start;
    // The bound ends a circle of links; the path reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0)
            return path;
        const std::string next(target, static_cast<std::size_t>(length));
        const auto slash = path.rfind('/');
        // "/a/cfg" linked to "../b/cfg" becomes "/a/../b/cfg"; the ".." is left for the system to
        // resolve.
        if (next.front() == '/' || slash == std::string::npos) {
            path = next;
        } else {
            path.resize(slash + 1); // the link's folder, where a relative target starts
            path += next;
        }
    }
    return path;
}

// The copy lies in the target's own folder because rename cannot cross file systems. On success
// the caller owns the open descriptor and the file.
TNewCopy MakeCopyBeside(const std::string& target)
{
    const TPathParts parts = SplitPath(target);
    const std::string pattern = parts.folder + "." + parts.name + ".XXXXXX";
    // mkostemp writes the six characters it picks into this buffer, so it must be writable and end
    // in a zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {NoFileHandle, {}, {errno, std::generic_category()}};
    // Held until the descriptor closes: the copy is in use.
    flock(fd, LOCK_EX);
    struct stat old {};
    // mkostemp makes the file 0600. An existing target passes on its permission bits (0100644 &
    // 07777 is 0644).
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : static_cast<mode_t>(NewFileMode()));
    return {fd, name.data(), {}};
}

bool PutCopyInPlace(const std::string& copy, const std::string& target, std::error_code& error)
{
    if (rename(copy.c_str(), target.c_str()) != 0) {
        error = {errno, std::generic_category()};
        return false;
    }
    // Synced only after the rename, which is the change to be kept; a failure to sync is not
    // reported.
    SyncFolder(SplitPath(target).folder);
    return true;
}

void RemoveCopy(const std::string& copy)
{
    unlink(copy.c_str());
}

void RemoveLeftoverCopies(const std::string& target)
{
    const TPathParts parts = SplitPath(target);
    DIR* listing = opendir(parts.folder.c_str());
    if (listing == nullptr)
        return;
    const int folderFd = dirfd(listing);
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        if (!IsCopyName(entry->d_name, parts.name))
            continue;
        // O_NOFOLLOW refuses a link under a copy's name, and O_NONBLOCK keeps a FIFO from holding
        // up the sweep.
        const int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat copy {};
        // The lock is tried without waiting: it fails while a save still holds its copy open,
        // however old that is.
        if (fstat(fd, &copy) == 0 && S_ISREG(copy.st_mode) && copy.st_mtime <= now - LeftoverAgeSeconds
            && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folderFd, entry->d_name, 0);
        close(fd);
    }
    // This closes folderFd too, which belongs to the listing.
    closedir(listing);
}

} // namespace vorlund::platform
