// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The stored options: reading rules, what is applied at first show, what a save writes, and where the file lies.
#include "settings/SettingsStorage.h"
#include "tests/support/CaseName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>

#include <unistd.h>

namespace vorlund {
namespace {

constexpr auto Keep = TStoredState::Keep;
constexpr auto Checked = TStoredState::Checked;
constexpr auto Unchecked = TStoredState::Unchecked;

TEST(StoredValueTest, OptionValuesReadAsTheirBoxStates)
{
    const std::pair<const char*, TStoredState> cases[] = {
        {"TRUE", Checked},    {"true", Checked},    {"Yes", Checked},     {"y", Checked},
        {"1", Checked},       {"-1", Checked},      {"+42", Checked},     {"2147483647", Checked},
        {"FALSE", Unchecked}, {"False", Unchecked}, {"no", Unchecked},    {"N", Unchecked},
        {"0", Unchecked},     {"-0", Unchecked},    {"000", Unchecked},   {"", Unchecked},
        {"maybe", Keep},      {"T", Keep},          {"on", Keep},         {"1.0", Keep},
        {"0x1", Keep},        {"$1", Keep},         {"2147483648", Keep}, {"-", Keep},
        {"YESS", Keep},       {"1 1", Keep},
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(ReadStoredState(text), state) << '"' << text << '"';
}

TEST(StoredValueTest, WholeNumbersFitAnInt)
{
    EXPECT_EQ(ReadWholeNumber(""), 0);
    EXPECT_EQ(ReadWholeNumber("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ReadWholeNumber("+7"), 7);
    EXPECT_EQ(ReadWholeNumber("-2147483649"), std::nullopt);
    EXPECT_EQ(ReadWholeNumber("99999999999999999999"), std::nullopt);
    EXPECT_EQ(ReadWholeNumber("+"), std::nullopt);
    EXPECT_EQ(ReadWholeNumber(" 1"), std::nullopt);
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void WriteFile(const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QByteArray FileContent() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
};

struct TApplyCase {
    const char* name;
    const char* file; // nullptr: no file
    TStoredOptions expected;
};

void PrintTo(const TApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyTest : public SettingsTest, public ::testing::WithParamInterface<TApplyCase> {};

TEST_P(ApplyTest, FirstShowAppliesWhatTheFileHolds)
{
    if (GetParam().file != nullptr)
        WriteFile(GetParam().file);
    TSettingsStorage storage(path);
    storage.Load();
    EXPECT_EQ(storage.ApplyAtFirstShow(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTest,
    ::testing::Values(
        TApplyCase{"NoFile", nullptr, {}},
        TApplyCase{"WrittenByTheGame",
                   "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n",
                   {{}, Unchecked, Checked}},
        TApplyCase{"SmallLettersAndNoVersion", "[form1]\ncheckboxsound2_checked=no\n", {{}, Keep, Unchecked}},
        TApplyCase{"NumbersAndEmpty",
                   "[Form1]\nCheckBoxSound1_Checked=1\nCheckBoxSound2_Checked=\n",
                   {{}, Checked, Unchecked}},
        TApplyCase{
            "OtherWordsKeep", "[Form1]\nCheckBoxSound1_Checked=off\nCheckBoxSound2_Checked=0\n", {{}, Keep, Unchecked}},
        TApplyCase{"KeysOfAnotherSectionDoNotCount", "[Form2]\nCheckBoxSound1_Checked=FALSE\n[Form1]\n", {}},
        TApplyCase{
            "PositiveVersionApplies", "[Form1]\nFormVersion=3\nCheckBoxSound1_Checked=N\n", {{}, Unchecked, Keep}},
        TApplyCase{"EmptyVersionIsZero", "[Form1]\nFormVersion=\nCheckBoxSound1_Checked=N\n", {{}, Unchecked, Keep}},
        TApplyCase{"NegativeVersionAppliesNothing",
                   "[Form1]\nFormVersion=-1\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=FALSE\n",
                   {}},
        TApplyCase{"VersionNotANumberIsReported",
                   "[Form1]\nFormVersion=1.0a\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=FALSE\n",
                   {QStringLiteral("'1.0a' is not a valid integer value"), Keep, Keep}}),
    TCaseName{});

// The options applied are those read at Load: a change on disk afterwards is not applied, and later showings
// apply nothing. The save reads the file once more.
TEST_F(SettingsTest, TheOptionsAppliedAreThoseReadAtLoad)
{
    int opens = 0;
    TFileCalls calls = TFileCalls::System();
    calls.open = [&opens](const char* name, int flags) {
        ++opens;
        return TFileCalls::System().open(name, flags);
    };
    WriteFile("[Form1]\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n");
    TSettingsStorage storage(path, {}, calls);
    storage.Load();
    WriteFile("[Form1]\nCheckBoxSound1_Checked=FALSE\n");
    EXPECT_EQ(storage.ApplyAtFirstShow(), (TStoredOptions{{}, Checked, Unchecked}));
    EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
    EXPECT_EQ(opens, 1);
    storage.Save(true, true, true);
    EXPECT_EQ(opens, 2);
}

struct TSaveCase {
    const char* name;
    const char* before; // nullptr: no file
    bool shown;
    bool sound1;
    bool sound2;
    const char* after;
};

void PrintTo(const TSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveTest : public SettingsTest, public ::testing::WithParamInterface<TSaveCase> {};

// The content is checked after the storage is gone, so nothing written at release goes unseen.
TEST_P(SaveTest, SaveWritesTheVersionAndTheOptionsOfAShownWindow)
{
    const TSaveCase& c = GetParam();
    if (c.before != nullptr)
        WriteFile(c.before);
    {
        TSettingsStorage storage(path);
        storage.Load();
        if (c.shown)
            storage.ApplyAtFirstShow();
        storage.Save(c.shown, c.sound1, c.sound2);
    }
    EXPECT_EQ(FileContent().toStdString(), c.after);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vorlund.ini")})
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTest,
    ::testing::Values(
        TSaveCase{"NewFile", nullptr, true, true, true,
                  "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n"},
        TSaveCase{"NewFileWindowNeverShown", nullptr, false, false, false, "[Form1]\nFormVersion=0\n"},
        TSaveCase{"OptionsOff", "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n",
                  true, false, false,
                  "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=FALSE\n"},
        TSaveCase{"OrderAndOtherSectionsKept",
                  "; hand-made\r\n[Other]\r\nb=2\r\na = 1\r\n\r\n[form1]\r\nCheckBoxSound2_Checked=yes\r\n"
                  "Extra=x\r\nformversion=7\r\n[Last]\r\nz=\r\n",
                  true, true, false,
                  "; hand-made\r\n[Other]\r\nb=2\r\na = 1\r\n\r\n[form1]\r\nCheckBoxSound2_Checked=FALSE\r\n"
                  "Extra=x\r\nformversion=0\r\nCheckBoxSound1_Checked=TRUE\r\n[Last]\r\nz=\r\n"},
        TSaveCase{"NegativeVersionIsReplacedAndOptionsWritten", "[Form1]\nFormVersion=-1\nCheckBoxSound1_Checked=N\n",
                  true, true, false,
                  "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n"},
        // The options that failed to apply stay for the next start.
        TSaveCase{"BadVersionIsReplacedButOptionsKept", "[Form1]\nFormVersion=x\nCheckBoxSound1_Checked=N\n", true,
                  true, true, "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=N\n"}),
    TCaseName{});

// Closing saves; the save at destruction that follows must not write again.
TEST_F(SettingsTest, OnlyTheFirstSaveOfARunWrites)
{
    TSettingsStorage storage(path);
    storage.Load();
    storage.ApplyAtFirstShow();
    EXPECT_EQ(storage.Save(true, false, true), TSaveOutcome::Saved);
    EXPECT_EQ(storage.Save(true, true, false), TSaveOutcome::SavedBefore);
    EXPECT_EQ(FileContent(), "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n");
}

// The display going away saves, from the thread Qt tells it on, the options the window last remembered; the save
// of the window's own thread, whether it comes before or after that one, is the only other one, and only one
// of them writes.
TEST_F(SettingsTest, ARememberedSaveFromAnotherThreadIsTheRunsOneSave)
{
    for (const bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "the window's save first" : "the other thread's save first");
        QFile::remove(path);
        TSettingsStorage storage(path);
        storage.Load();
        storage.ApplyAtFirstShow();
        EXPECT_EQ(storage.Remembered(), (TOptionsToSave{false, true, true})) << "before the window is shown";
        storage.Remember({true, false, true});
        if (windowFirst) {
            EXPECT_EQ(storage.Save(true, false, true), TSaveOutcome::Saved);
        }
        TSaveOutcome remembered = TSaveOutcome::NotSaved;
        std::thread([&] { remembered = storage.SaveRemembered(); }).join();
        EXPECT_EQ(remembered, windowFirst ? TSaveOutcome::SavedBefore : TSaveOutcome::Saved);
        EXPECT_EQ(storage.Save(true, true, false), TSaveOutcome::SavedBefore);
        EXPECT_EQ(FileContent(), "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n");
    }
}

// The save sets its keys in the file as it is at the save, not as it was at Load: a hand edit in between
// survives. It writes once; the second Save and the release write nothing.
TEST_F(SettingsTest, TheSaveChangesTheFileAsItIsNowOnce)
{
    int renames = 0;
    TFileCalls calls = TFileCalls::System();
    calls.rename = [&renames](const char* from, const char* to) {
        ++renames;
        return TFileCalls::System().rename(from, to);
    };
    WriteFile("[Form1]\nKept=1\n");
    {
        TSettingsStorage storage(path, {}, calls);
        storage.Load();
        WriteFile("; edited\n[Form1]\nFromTheEdit=1\n");
        storage.Save(false, true, true);
        storage.Save(true, false, false);
    }
    EXPECT_EQ(FileContent(), "; edited\n[Form1]\nFromTheEdit=1\nFormVersion=0\n");
    EXPECT_EQ(renames, 1);
}

// Two copies of the game started on the same file: each save keeps what the other wrote and a hand edit made,
// and the values of the keys are those of the copy that saved last.
TEST_F(SettingsTest, TwoCopiesKeepEachOthersLines)
{
    WriteFile("[Form1]\r\nFormVersion=0\r\n");
    TSettingsStorage first(path);
    TSettingsStorage second(path);
    first.Load();
    second.Load();
    first.ApplyAtFirstShow();
    second.ApplyAtFirstShow();

    first.Save(true, false, true);
    QByteArray edited = FileContent() + "; mine\r\n[Other]\r\nx=1\r\n";
    WriteFile(edited);
    second.Save(true, true, false);
    EXPECT_EQ(FileContent(), "[Form1]\r\nFormVersion=0\r\nCheckBoxSound1_Checked=TRUE\r\n"
                             "CheckBoxSound2_Checked=FALSE\r\n; mine\r\n[Other]\r\nx=1\r\n");

    // A copy whose window was never shown writes only the version: the other's options stay.
    TSettingsStorage third(path);
    third.Load();
    WriteFile("[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\n");
    third.Save(false, true, true);
    EXPECT_EQ(FileContent(), "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\n");
}

// A hand edit (or another copy's save) that lands between the save's read and its rename is noticed, by the
// file's size, modification time or inode, and the save starts again from the file as it is then: the edit
// survives. The edit is made where the save flushes its new copy, the last step before the rename. A file that
// changes at every try is left as it is after MaxSaveAttempts.
struct TMeanwhileCase {
    const char* name;
    const char* before; // nullptr: no file at the read
    int edits;          // the first this many flushes are each met by an edit
    const char* after;  // the file in the end
};

void PrintTo(const TMeanwhileCase& c, std::ostream* out)
{
    *out << c.name;
}

class MeanwhileTest : public SettingsTest, public ::testing::WithParamInterface<TMeanwhileCase> {};

TEST_P(MeanwhileTest, AnEditBetweenReadAndRenameSurvives)
{
    const TMeanwhileCase& c = GetParam();
    if (c.before != nullptr)
        WriteFile(c.before);
    int flushes = 0;
    TFileCalls calls = TFileCalls::System();
    calls.fsync = [&](int fd) {
        if (flushes++ < c.edits) {
            const std::string name = QFile::encodeName(path).toStdString();
            if (std::string_view(c.name) == "ReplacedByAnotherFile") {
                const std::string other = name + ".other";
                QFile copy(QString::fromStdString(other));
                EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
                copy.write("[Form1]\nCheckBoxSound2_Checked=FALSE\n; put in its place\n");
                copy.close();
                EXPECT_EQ(::rename(other.c_str(), name.c_str()), 0);
            } else if (std::string_view(c.name) == "SameSizeRewrittenInPlace") {
                // The same length and the same inode: only the modification time tells.
                const int file = ::open(name.c_str(), O_WRONLY);
                EXPECT_GE(file, 0);
                EXPECT_EQ(::pwrite(file, "; B", 3, 0), 3);
                ::close(file);
            } else {
                const int file = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
                EXPECT_GE(file, 0);
                const std::string line = "; added " + std::to_string(flushes) + "\n";
                EXPECT_EQ(::write(file, line.data(), line.size()), static_cast<ssize_t>(line.size()));
                ::close(file);
            }
        }
        return TFileCalls::System().fsync(fd);
    };
    TSettingsStorage storage(path, {}, calls);
    storage.Load();
    storage.ApplyAtFirstShow();
    storage.Save(true, false, true);
    EXPECT_EQ(FileContent().toStdString(), c.after);
    EXPECT_EQ(flushes, std::min(c.edits + 1, MaxSaveAttempts)) << "the number of tries";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vorlund.ini")})
        << "a new copy was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeanwhileTest,
    ::testing::Values(
        TMeanwhileCase{
            "AppendedInPlace", "[Form1]\nFormVersion=0\n", 1,
            "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n; added 1\n"},
        TMeanwhileCase{"SameSizeRewrittenInPlace", "; A\n[Form1]\n", 1,
                       "; B\n[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n"},
        TMeanwhileCase{"ReplacedByAnotherFile", "[Form1]\n", 1,
                       "[Form1]\nCheckBoxSound2_Checked=TRUE\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\n"
                       "; put in its place\n"},
        TMeanwhileCase{
            "MadeWhereThereWasNone", nullptr, 1,
            "; added 1\n\n[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n"},
        TMeanwhileCase{"EditedAtEveryTry", "[Form1]\n", MaxSaveAttempts,
                       "[Form1]\n; added 1\n; added 2\n; added 3\n; added 4\n; added 5\n"}),
    TCaseName{});

// With "vorlund.settings" turned on, the file read and saved and the reason a save was not made (which limit, which
// step failed and why) are logged; turned off (the default), nothing is.
QStringList SettingsMessages;

void KeepSettingsMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category != nullptr && QLatin1String(context.category) == QLatin1String("vorlund.settings"))
        SettingsMessages.append(message);
}

TEST_F(SettingsTest, TheSettingsCategoryTellsWhatWasReadAndWrittenAndWhyNot)
{
    enum class TSetUp { Plain, ReadOnly, Folder, TooLargeToGrow, DiskFull, StartingValues, PathThroughAFile };
    // Starting values beside the game, and a settings path whose folder would have to be made inside a file (as
    // when XDG_CONFIG_HOME names a file).
    const QString startingValues = folder.filePath(QStringLiteral("beside-the-game.ini"));
    const QString throughAFile = folder.filePath(QStringLiteral("a-file/Vorlund/Vorlund.ini"));
    const struct {
        const char* name;
        TSetUp setUp;
        std::vector<QString> told; // each a part of one message, in order
    } cases[] = {
        {"saved", TSetUp::Plain, {QStringLiteral("read ") + path, QStringLiteral("saved ") + path}},
        {"read-only",
         TSetUp::ReadOnly,
         {QStringLiteral("read ") + path,
          QStringLiteral("not saved: ") + path + QStringLiteral(" may not be written")}},
        {"a folder",
         TSetUp::Folder,
         {path + QStringLiteral(" not read (not a regular file)"),
          QStringLiteral("not saved: ") + path + QStringLiteral(" not read (not a regular file)")}},
        {"the limit", TSetUp::TooLargeToGrow, {QStringLiteral("read "), QStringLiteral("above the limit of 1048576")}},
        {"a full disk",
         TSetUp::DiskFull,
         {QStringLiteral("read "), QStringLiteral("the old file left as it was (writing: No space left on device)")}},
        // Only the file read is named as read.
        {"starting values",
         TSetUp::StartingValues,
         {path + QStringLiteral(" does not exist yet: the starting values are read from ") + startingValues,
          QStringLiteral("saved ") + path}},
        {"a path through a file",
         TSetUp::PathThroughAFile,
         {throughAFile + QStringLiteral(" not read (a part of its path is not a folder)"),
          QStringLiteral("not saved: ") + throughAFile
              + QStringLiteral(" not read (a part of its path is not a folder)")}},
    };
    const QtMessageHandler before = qInstallMessageHandler(KeepSettingsMessage);
    for (const bool on : {true, false}) {
        QLoggingCategory::setFilterRules(on ? QStringLiteral("vorlund.settings=true") : QString());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (on ? ", category on" : ", category off"));
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::remove(path);
            QDir(folder.path()).rmdir(QStringLiteral("Vorlund.ini"));
            QFile::remove(startingValues);
            QFile::remove(folder.filePath(QStringLiteral("a-file")));
            TFileCalls calls = TFileCalls::System();
            QString casePath = path;
            QString caseStartingValues;
            switch (c.setUp) {
            case TSetUp::Plain:
                WriteFile("[Form1]\n");
                break;
            case TSetUp::ReadOnly:
                WriteFile("[Form1]\n");
                QFile::setPermissions(path, QFileDevice::ReadOwner);
                break;
            case TSetUp::Folder:
                ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Vorlund.ini")));
                break;
            case TSetUp::TooLargeToGrow:
                WriteFile("[Form1]\n;" + QByteArray(static_cast<qsizetype>(MaxSettingsFileSize) - 12, 'x') + "\n");
                break;
            case TSetUp::DiskFull:
                WriteFile("[Form1]\n");
                calls.write = [](int, const void*, std::size_t) -> ssize_t {
                    errno = ENOSPC;
                    return -1;
                };
                break;
            case TSetUp::StartingValues: {
                QFile file(startingValues);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("[Form1]\n");
                caseStartingValues = startingValues;
                break;
            }
            case TSetUp::PathThroughAFile: {
                QFile file(folder.filePath(QStringLiteral("a-file")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                casePath = throughAFile;
                break;
            }
            }
            SettingsMessages.clear();
            TSettingsStorage storage(casePath, caseStartingValues, calls);
            storage.Load();
            storage.ApplyAtFirstShow();
            storage.Save(true, true, true);
            if (!on) {
                EXPECT_EQ(SettingsMessages, QStringList());
                continue;
            }
            ASSERT_EQ(SettingsMessages.size(), static_cast<qsizetype>(c.told.size()))
                << SettingsMessages.join(u'|').toStdString();
            for (std::size_t at = 0; at < c.told.size(); ++at)
                EXPECT_TRUE(SettingsMessages[static_cast<qsizetype>(at)].contains(c.told[at]))
                    << SettingsMessages[static_cast<qsizetype>(at)].toStdString() << " lacks "
                    << c.told[at].toStdString();
        }
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A save never makes a file larger than the game reads: one that would grow past 1 MiB is not made and the old
// file stays; one that stays within it, to the last byte, is written.
TEST_F(SettingsTest, ASaveNeverPushesTheFilePastTheReadLimit)
{
    const struct {
        const char* name;
        std::size_t size; // of the file before the save
        const char* keys; // the section and keys it starts with
        bool written;
    } cases[] = {
        {"grows to the limit", MaxSettingsFileSize - 1,
         "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n", true},
        {"would grow past it", MaxSettingsFileSize,
         "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n", false},
        {"new keys would not fit", MaxSettingsFileSize - 1, "[Form1]\n", false},
        {"shrinks at the limit", MaxSettingsFileSize,
         "[Form1]\nFormVersion=00\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content(c.keys);
        const QByteArray comment = "; " + QByteArray(98, 'x') + "\n";
        while (content.size() + comment.size() + 3 <= static_cast<qsizetype>(c.size))
            content += comment;
        content += "; " + QByteArray(static_cast<qsizetype>(c.size) - content.size() - 3, 'y') + "\n";
        ASSERT_EQ(content.size(), static_cast<qsizetype>(c.size));
        WriteFile(content);
        TSettingsStorage storage(path);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow().errorText, QString());
        storage.Save(true, false, true);
        const QByteArray after = FileContent();
        EXPECT_EQ(after != content, c.written);
        EXPECT_LE(after.size(), static_cast<qsizetype>(MaxSettingsFileSize));
        if (c.written) {
            EXPECT_TRUE(after.contains("CheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n"));
        }
    }
}

// Without any write permission bit the file is never changed, even for root.
TEST_F(SettingsTest, AReadOnlyFileIsReadButNeverWritten)
{
    const QByteArray content = "[Form1]\r\nCheckBoxSound1_Checked=FALSE\r\n; keep me\r\nFormVersion=5";
    WriteFile(content);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        TSettingsStorage storage(path);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow().sound1, Unchecked);
        storage.Save(true, true, true);
    }
    EXPECT_EQ(FileContent(), content);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST_F(SettingsTest, AMissingFolderIsMadeAtTheSave)
{
    path = folder.filePath(QStringLiteral("a/b/Vorlund.ini"));
    TSettingsStorage storage(path);
    storage.Load();
    EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
    storage.Save(true, true, false);
    EXPECT_EQ(FileContent(), "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n");
}

// No one can make files under /proc, root included: the save fails and is ignored.
TEST_F(SettingsTest, AFailedWriteIsIgnored)
{
    TSettingsStorage storage(QStringLiteral("/proc/vorlund-settings-test/Vorlund.ini"));
    storage.Load();
    EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
    storage.Save(true, false, false);
    EXPECT_FALSE(QFileInfo::exists(storage.FilePath()));
}

// Runs with its own configuration folder, so the real one stays out of it; the environment is put back after.
class SettingsPlaceTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    }
    void TearDown() override
    {
        for (const auto& [name, set, value] : saved)
            set ? qputenv(name, value) : qunsetenv(name);
    }

    QString ConfigFile() const { return folder.filePath(QStringLiteral("config/Vorlund/Vorlund.ini")); }

    struct TSaved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<TSaved> saved;
    QString appDir = folder.path() + QLatin1Char('/');
};

TEST_F(SettingsPlaceTest, TheAppFolderWhenItCanBeWrittenElseTheUserConfigFolder)
{
    const auto writable = [](const QString&) { return true; };
    const auto closed = [](const QString&) { return false; };
    EXPECT_EQ(ChooseSettingsFile(appDir, writable), appDir + QStringLiteral("Vorlund.ini"));
    EXPECT_EQ(ChooseSettingsFile(appDir, closed), ConfigFile());
}

// The configuration folder as the XDG rules give it: an absolute XDG_CONFIG_HOME, else ~/.config; a relative
// XDG_CONFIG_HOME is ignored, and without HOME the home folder is the user's entry in the password database.
TEST_F(SettingsPlaceTest, TheUserConfigFolderFollowsTheXdgRules)
{
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const QString passwdHome = QFile::decodeName(user->pw_dir);
    const struct {
        const char* configHome; // nullptr: unset
        const char* home;       // nullptr: unset
        QString expected;
    } cases[] = {
        {"/x/cfg", "/home/u", QStringLiteral("/x/cfg/Vorlund")},
        {"/x/cfg/", nullptr, QStringLiteral("/x/cfg/Vorlund")},
        {nullptr, "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"cfg", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"./cfg", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {nullptr, nullptr, passwdHome + QStringLiteral("/.config/Vorlund")},
        {"cfg", "", passwdHome + QStringLiteral("/.config/Vorlund")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.configHome ? c.configHome : "<unset>") + " " + (c.home ? c.home : "<unset>"));
        c.configHome ? qputenv("XDG_CONFIG_HOME", c.configHome) : qunsetenv("XDG_CONFIG_HOME");
        c.home ? qputenv("HOME", c.home) : qunsetenv("HOME");
        EXPECT_EQ(UserConfigFolder(), QDir::cleanPath(c.expected));
        EXPECT_EQ(ChooseSettingsFile(appDir, [](const QString&) { return false; }),
                  QDir::cleanPath(c.expected) + QStringLiteral("/Vorlund.ini"));
    }
}

TEST_F(SettingsPlaceTest, TheRealFolderCheckTriesToMakeAFile)
{
    // A read-only file in a writable folder is still the one used (and never written).
    WriteFile("[Form1]\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    EXPECT_EQ(ChooseSettingsFile(appDir), appDir + QStringLiteral("Vorlund.ini"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vorlund.ini")});

    EXPECT_EQ(ChooseSettingsFile(QStringLiteral("/proc/")), ConfigFile());
    EXPECT_EQ(ChooseSettingsFile(folder.filePath(QStringLiteral("missing/"))), ConfigFile());
}

// Permission bits bind only a user other than root.
TEST_F(SettingsPlaceTest, AFolderWithoutWritePermissionIsNotUsed)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; /proc stands in for them in the test above";
    const QString closedFolder = folder.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closedFolder));
    ASSERT_TRUE(QFile::setPermissions(closedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(ChooseSettingsFile(closedFolder + QLatin1Char('/')), ConfigFile());
    QFile::setPermissions(closedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace vorlund
