// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of what tests need of the system (PlatformTesting.h).
#include "tests/support/PlatformTesting.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund::system_testing {

// Backs the shared test helpers with plain POSIX calls. The lock and the settings folder are
// undone by their destructors, while the FIFO and the subfolder stay in the caller's folder.
std::vector<TSpecialFile> MakeSpecialFiles(const QString& folder)
{
    const QString fifo = QDir(folder).filePath(QStringLiteral("fifo"));
    const QString subfolder = QDir(folder).filePath(QStringLiteral("folder"));
    mkfifo(QFile::encodeName(fifo).constData(), 0644);
    QDir().mkpath(subfolder);
    return {{"a FIFO", fifo},
            {"a folder", subfolder},
            {"the null device", QStringLiteral("/dev/null")},
            {"the zero device", QStringLiteral("/dev/zero")}};
}

// O_NONBLOCK keeps the open from waiting on a FIFO without a writer. The flock does wait, until
// any other holder lets go; a failure of either leaves -1.
THeldFile::THeldFile(const QString& path)
    : handle_(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{
    if (handle_ >= 0 && flock(static_cast<int>(handle_), LOCK_EX) != 0) {
        close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

THeldFile::~THeldFile()
{
    if (handle_ >= 0)
        close(static_cast<int>(handle_));
}

bool THeldFile::IsHeld() const
{
    return handle_ >= 0;
}

bool MakeSymbolicLink(const QString& target, const QString& link)
{
    return symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// wasSet_ is kept apart from was_ because qgetenv gives an empty array both for an unset and for
// an empty variable.
TUserSettingsFolderIn::TUserSettingsFolderIn(const QString& base)
    : wasSet_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), was_(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base));
}

TUserSettingsFolderIn::~TUserSettingsFolderIn()
{
    wasSet_ ? qputenv("XDG_CONFIG_HOME", was_) : qunsetenv("XDG_CONFIG_HOME");
}

QString UnwritableFolder()
{
    return QStringLiteral("/proc/");
}

void EndTheSession()
{
    // A handler has run by the time raise returns; without one, the default action ends the test
    // program.
    std::raise(SIGTERM);
}

const char* SessionEndName()
{
    return "SIGTERM";
}

} // namespace vorlund::system_testing
