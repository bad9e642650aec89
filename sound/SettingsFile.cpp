// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Bounded, non-blocking reading and all-or-nothing replacing of the settings file.
#include "sound/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vorlund {

namespace {

// Where the path leads through symbolic links: the path itself when it names no link; the target of a link,
// even one whose target does not exist yet (a dotfile manager's link before the first save).
std::string ResolvedPath(std::string path)
{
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
        path = (next.front() == '/' || slash == std::string::npos) ? next : path.substr(0, slash + 1) + next;
    }
    return path;
}

// A temporary copy this long untouched is no save in progress (a save's last write is followed by its rename
// within moments).
constexpr time_t LeftoverAge = 10;

// Whether an entry of the folder is named as ReplaceFile names its temporary copies of `name`.
bool IsTemporaryName(std::string_view entry, std::string_view name)
{
    const std::size_t prefix = name.size() + 2; // "." + name + "."
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[name.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(prefix))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes the temporary copies of `name` that a save killed part-way left in the folder: regular files of that
// name pattern only, untouched for LeftoverAge seconds and locked by no one (a save holds its copy locked until
// its last write has reached the disk), so another copy's save under way is never disturbed.
void RemoveLeftovers(const std::string& folder, const std::string& name)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const int folderFd = dirfd(listing);
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, name))
            continue;
        const int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat copy {};
        if (fstat(fd, &copy) == 0 && S_ISREG(copy.st_mode) && copy.st_mtime <= now - LeftoverAge &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folderFd, entry->d_name, 0);
        close(fd);
    }
    closedir(listing);
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

const TFileCalls& TFileCalls::System()
{
    static const TFileCalls calls{
        [](const char* path, int flags) { return ::open(path, flags); },
        [](int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return calls;
}

TFileContents ReadSettingsFile(const std::string& path, std::size_t limit, const TFileCalls& calls)
{
    // A look at the name first: opening a device can have effects of its own.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0)
        return {errno == ENOENT ? TFileState::Missing : TFileState::Unreadable, {}};
    if (!S_ISREG(named.st_mode) || static_cast<unsigned long long>(named.st_size) > limit)
        return {TFileState::Unreadable, {}};

    // Something else may have taken the name meanwhile, so what was opened is checked again.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? TFileState::Missing : TFileState::Unreadable, {}};
    TFileContents contents{TFileState::Unreadable, {}};
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        // Reading on past the limit tells a file that has grown meanwhile.
        std::string bytes;
        char chunk[16384];
        bool failed = false;
        while (bytes.size() <= limit) {
            const ssize_t got = calls.read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        if (!failed && bytes.size() <= limit)
            contents = {TFileState::Read, std::move(bytes)};
    }
    calls.close(fd);
    return contents;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, const TFileCalls& calls)
{
    const std::string target = ResolvedPath(path);
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    RemoveLeftovers(folder, name);
    std::string temporary = folder + "." + name + ".XXXXXX";
    std::vector<char> temporaryName(temporary.begin(), temporary.end());
    temporaryName.push_back('\0');
    int fd = mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temporary = temporaryName.data();
    // Held until the descriptor closes: the copy is in use.
    flock(fd, LOCK_EX);

    struct stat old {};
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode());

    bool written = true;
    std::size_t done = 0;
    while (written && done < bytes.size()) {
        const ssize_t put = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(put);
    }
    written = written && calls.fsync(fd) == 0;
    // close() reports late write errors of some file systems; the descriptor is gone either way.
    written = calls.close(fd) == 0 && written;
    if (!written || calls.rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

} // namespace vorlund
