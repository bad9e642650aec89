// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What tests need of the system the build is for, made once per system (posix/ and windows/), so that the tests
// themselves read the same on both.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlund::system_testing {

// Something under a name that is no regular file.
struct TSpecialFile {
    std::string what; // for the test's messages
    QString path;
};

// POSIX: a FIFO and a folder made in `folder`, /dev/null and /dev/zero. Windows: a folder made in `folder`, the NUL
// device and a named pipe whose server never answers (open until the program ends, with an instance for each of a
// test's opens).
std::vector<TSpecialFile> MakeSpecialFiles(const QString& folder);

// Makes a symbolic link to a file; false where the system does not let a test make one, or does not report the link
// it made as a link.
bool MakeSymbolicLink(const QString& target, const QString& link);

// Holds a file as a save holds its new copy while it writes: POSIX an exclusive flock, Windows open without
// sharing. Let go when it goes.
class THeldFile {
public:
    explicit THeldFile(const QString& path);
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;
    ~THeldFile();

    bool IsHeld() const;

private:
    std::intptr_t handle_;
};

// While it lives, the user's settings folder (platform::UserSettingsFolder) is "Vorlund" in `base`: POSIX through
// XDG_CONFIG_HOME, Windows through APPDATA. The environment is put back after.
class TUserSettingsFolderIn {
public:
    explicit TUserSettingsFolderIn(const QString& base);
    TUserSettingsFolderIn(const TUserSettingsFolderIn&) = delete;
    TUserSettingsFolderIn& operator=(const TUserSettingsFolderIn&) = delete;
    ~TUserSettingsFolderIn();

private:
    bool wasSet_;
    QByteArray was_;
};

// A folder with a trailing "/" in which no one can make files, root included (POSIX: /proc/); empty where there is
// none to be had (under Wine every folder can be written).
QString UnwritableFolder();

// Tells the end of the session as the system does: POSIX SIGTERM to the process; Windows WM_QUERYENDSESSION, then
// WM_ENDSESSION confirming it, through the native event filters as Qt's window procedure hands them over. The
// platform layer then names it SessionEndName().
void EndTheSession();
const char* SessionEndName();

} // namespace vorlund::system_testing
