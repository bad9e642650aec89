// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fixture of the settings file's tests: a temporary folder with Vorlund.ini's path in it, whole files written and
// read, and the hand-edited file the tests start from.
#pragma once

#include "platform/UserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vorlund::settings_testing {

// A file edited by hand, with its own line ends, a comment and spaces around a value.
inline constexpr char Stored[] = "; by hand\r\n[Form1]\r\nCheckBoxSound1_Checked=FALSE\r\nFormVersion = 0 \r\n";

class TSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    static void Write(const QString& name, const QByteArray& content)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    static QByteArray Read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    // Every entry of the folder, hidden ones included, sorted.
    QStringList Files() const
    {
        QStringList files =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        files.sort();
        return files;
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    std::string name = platform::FilePathBytes(path);
};

} // namespace vorlund::settings_testing
