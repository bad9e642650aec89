// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of a new file's permissions: the umask, read once and never changed, not even for a moment.
#include "platform/NewFileMode.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund::platform {

namespace {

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

} // namespace

void RememberFileCreationMask()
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

TFileMode NewFileMode()
{
    int mask = KnownUmask.load();
    if (mask < 0) {
        // Never set, not even for a moment: another thread may be making files.
        mask = UmaskFromProc();
        if (mask < 0)
            mask = 022;
        KnownUmask.store(mask);
    }
    return 0666 & ~static_cast<TFileMode>(mask);
}

} // namespace vorlund::platform
