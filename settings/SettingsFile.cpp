// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Bounded, non-blocking reading and all-or-nothing replacing of the settings file.
#include "settings/SettingsFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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
        if (next.front() == '/' || slash == std::string::npos) {
            path = next;
        } else {
            path.resize(slash + 1); // the link's folder, where a relative target starts
            path += next;
        }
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
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, name.size()) != name
        || entry[name.size() + 1] != '.')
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
        if (fstat(fd, &copy) == 0 && S_ISREG(copy.st_mode) && copy.st_mtime <= now - LeftoverAge
            && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folderFd, entry->d_name, 0);
        close(fd);
    }
    closedir(listing);
}

// The mask as the kernel tells it (Linux 4.7 and later), or -1.
int UmaskFromProc()
{
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char status[4096];
    std::size_t size = 0;
    for (ssize_t got = 0; size < sizeof status - 1; size += static_cast<std::size_t>(got)) {
        got = read(fd, status + size, sizeof status - 1 - size);
        if (got < 0 && errno == EINTR) {
            got = 0;
            continue;
        }
        if (got <= 0)
            break;
    }
    close(fd);
    status[size] = '\0';
    const char* line = std::strstr(status, "\nUmask:");
    if (line == nullptr)
        return -1;
    char* end = nullptr;
    const long mask = std::strtol(line + 7, &end, 8);
    return end != line + 7 && mask >= 0 && mask <= 0777 ? static_cast<int>(mask) : -1;
}

// -1 until read.
std::atomic<int> KnownUmask{-1};

mode_t NewFileMode()
{
    return 0666 & ~RememberedUmask();
}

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

TFileStamp TFileStamp::Of(const struct stat& info)
{
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool TFileStamp::operator==(const TFileStamp& other) const
{
    if (exists != other.exists)
        return false;
    return !exists
           || (device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec);
}

void RememberUmask()
{
    int mask = UmaskFromProc();
    if (mask < 0) {
        // Without /proc the mask can only be read by setting it: done while main is still the only thread.
        const mode_t old = umask(022);
        umask(old);
        mask = static_cast<int>(old);
    }
    KnownUmask.store(mask);
}

mode_t RememberedUmask()
{
    int mask = KnownUmask.load();
    if (mask < 0) {
        // Never set, not even for a moment: another thread may be making files.
        mask = UmaskFromProc();
        if (mask < 0)
            mask = 022;
        KnownUmask.store(mask);
    }
    return static_cast<mode_t>(mask);
}

std::string PasswordDatabaseHome()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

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
    const auto unreadable = [](std::string why) {
        return TFileContents{TFileState::Unreadable, {}, {}, std::move(why)};
    };
    // The system's reason for a name that cannot be looked at or opened.
    const auto failed = [&unreadable](const char* step) {
        if (errno == ENOENT)
            return TFileContents{};
        if (errno == ENOTDIR)
            return unreadable("a part of its path is not a folder");
        return unreadable(std::string(step) + ": " + std::strerror(errno));
    };
    // A look at the name first: opening a device can have effects of its own.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0)
        return failed("looking at it");
    if (!S_ISREG(named.st_mode))
        return unreadable("not a regular file");
    if (static_cast<unsigned long long>(named.st_size) > limit)
        return unreadable("larger than " + std::to_string(limit) + " bytes");

    // Something else may have taken the name meanwhile, so what was opened is checked again.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed("opening");
    TFileContents contents = unreadable("not a regular file");
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        // Reading on past the limit tells a file that has grown meanwhile.
        std::string bytes;
        char chunk[16384];
        std::string failure;
        while (bytes.size() <= limit) {
            const ssize_t got = calls.read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failure = std::string("reading: ") + std::strerror(errno);
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        if (!failure.empty())
            contents = unreadable(failure);
        else if (bytes.size() > limit)
            contents = unreadable("larger than " + std::to_string(limit) + " bytes");
        else
            contents = {TFileState::Read, std::move(bytes), TFileStamp::Of(opened), {}};
    }
    calls.close(fd);
    return contents;
}

namespace {

std::string Failure(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

TReplaceResult Replace(const std::string& path, std::string_view bytes, const TFileStamp* read, const TFileCalls& calls,
                       std::string& why)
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
    if (fd < 0) {
        why = Failure("making the new copy");
        return TReplaceResult::Failed;
    }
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
        if (put <= 0) {
            written = false;
            why = put < 0 ? Failure("writing") : "writing: nothing written";
        } else {
            done += static_cast<std::size_t>(put);
        }
    }
    if (written && calls.fsync(fd) != 0) {
        written = false;
        why = Failure("flushing to the disk");
    }
    // close() reports late write errors of some file systems; the descriptor is gone either way.
    if (calls.close(fd) != 0 && written) {
        written = false;
        why = Failure("closing");
    }
    if (!written) {
        unlink(temporary.c_str());
        return TReplaceResult::Failed;
    }
    // Someone may have written the file since it was read (a hand edit, another copy's save): their version is
    // not replaced by one made from the old.
    if (read != nullptr) {
        struct stat now {};
        const TFileStamp current = stat(target.c_str(), &now) == 0 ? TFileStamp::Of(now) : TFileStamp{};
        if (!(current == *read)) {
            unlink(temporary.c_str());
            return TReplaceResult::Changed;
        }
    }
    if (calls.rename(temporary.c_str(), target.c_str()) != 0) {
        why = Failure("renaming the new copy over the file");
        unlink(temporary.c_str());
        return TReplaceResult::Failed;
    }
    SyncFolder(folder);
    return TReplaceResult::Replaced;
}

} // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, const TFileCalls& calls)
{
    std::string why;
    return Replace(path, bytes, nullptr, calls, why) == TReplaceResult::Replaced;
}

TReplaceResult ReplaceFileIfUnchanged(const std::string& path, std::string_view bytes, const TFileStamp& read,
                                      const TFileCalls& calls, std::string* why)
{
    std::string reason;
    const TReplaceResult result = Replace(path, bytes, &read, calls, reason);
    if (why != nullptr)
        *why = std::move(reason);
    return result;
}

} // namespace vorlund
