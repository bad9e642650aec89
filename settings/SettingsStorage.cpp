// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading, applying and saving the stored sound options.
#include "settings/SettingsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace vorlund {

// Finds the settings file, reads the sound options for the window and writes them back once per
// run. Load parses the file into m_document, from which ApplyAtFirstShow derives the check box
// states, so Load has to come first. Save does not write m_document: it reads the file afresh
// through ReadStored, sets its own keys and passes the text to WriteFile with the stamp of that
// read. m_applyFailed carries a failed apply over to the save, and m_saveLock with m_saved lets
// only the first save do any work.
Q_LOGGING_CATEGORY(SettingsLog, "vorlund.settings", QtWarningMsg)

namespace {

std::string AsciiUpper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

// $HOME, or without it the user's entry in the password database, as the C library and the shell find it.
QString HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return QFile::decodeName(home);
    return QFile::decodeName(QByteArray::fromStdString(PasswordDatabaseHome()));
}

} // namespace

QString UserConfigFolder()
{
    const QString configHome = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome) + QLatin1String("/Vorlund");
    const QString home = HomeFolder();
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + QLatin1String("/.config/Vorlund"));
}

bool CanWriteInFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // The X's become a name not yet taken, so no existing file is touched, and the probe's
    // destructor removes the file on return.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vorlund-write-test-XXXXXX")));
    return probe.open();
}

QString ChooseSettingsFile(const QString& appDir, const TFolderCheck& canWrite)
{
    // appDir has to end with a slash, because the name is appended as it stands; for the
    // configuration folder QDir puts the slash in.
    if (canWrite(appDir))
        return appDir + QLatin1String(SettingsFileName);
    const QString configFolder = UserConfigFolder();
    if (configFolder.isEmpty())
        return appDir + QLatin1String(SettingsFileName); // read it at least; writes fail quietly
    return QDir(configFolder).filePath(QLatin1String(SettingsFileName));
}

std::optional<int> ReadWholeNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so magnitude never outgrows long long. With a 32-bit int, one
        // above INT_MAX passes here for the sake of the lowest int: "-2147483648" is accepted,
        // while "2147483648" gets this far and is refused after the loop.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

TStoredState ReadStoredState(std::string_view text)
{
    const std::string upper = AsciiUpper(text);
    if (upper == "TRUE" || upper == "YES" || upper == "Y")
        return TStoredState::Checked;
    if (upper == "FALSE" || upper == "NO" || upper == "N")
        return TStoredState::Unchecked;
    // Only texts that are none of the words get here: "-3" checks, "00" unchecks, and " 1" keeps
    // the box, since the space is not trimmed.
    if (const auto number = ReadWholeNumber(text))
        return *number != 0 ? TStoredState::Checked : TStoredState::Unchecked;
    return TStoredState::Keep;
}

namespace {

constexpr unsigned ShownBit = 1;
constexpr unsigned Sound1Bit = 2;
constexpr unsigned Sound2Bit = 4;

// Packs the options into one number, so that a single atomic store or load moves all three and
// another thread never sees a mix of old and new. Window shown, sound 1 on and sound 2 off give 1
// + 2 = 3.
unsigned AsBits(const TOptionsToSave& options)
{
    return (options.windowShown ? ShownBit : 0U) | (options.sound1Checked ? Sound1Bit : 0U)
           | (options.sound2Checked ? Sound2Bit : 0U);
}

} // namespace

// The file calls are copied. m_remembered starts at 2 + 4 = 6, the default options.
TSettingsStorage::TSettingsStorage(QString filePath, QString startingValues, const TFileCalls& calls)
    : m_filePath(std::move(filePath)), m_startingValues(std::move(startingValues)), m_calls(calls),
      m_remembered(AsBits({}))
{
}

void TSettingsStorage::Remember(const TOptionsToSave& options)
{
    m_remembered.store(AsBits(options));
}

TOptionsToSave TSettingsStorage::Remembered() const
{
    const unsigned bits = m_remembered.load();
    return {(bits & ShownBit) != 0, (bits & Sound1Bit) != 0, (bits & Sound2Bit) != 0};
}

// The starting values stand in only for a missing file. An unreadable one is returned as it is, so
// that Save refuses to write over it.
TFileContents TSettingsStorage::ReadStored(QString* readFrom) const
{
    if (readFrom != nullptr)
        *readFrom = m_filePath;
    const auto read = [this](const QString& path) {
        return ReadSettingsFile(QFile::encodeName(path).toStdString(), MaxSettingsFileSize, m_calls);
    };
    TFileContents contents = read(m_filePath);
    if (contents.state == TFileState::Missing && !m_startingValues.isEmpty() && m_startingValues != m_filePath) {
        contents = read(m_startingValues);
        // Starting values that cannot be read are none: the file of the game's own is made afresh.
        if (contents.state == TFileState::Unreadable)
            contents = {};
        // The file saved over is still the game's own, which was missing.
        contents.stamp = {};
        if (readFrom != nullptr && contents.state == TFileState::Read)
            *readFrom = m_startingValues;
    }
    return contents;
}

void TSettingsStorage::Load()
{
    QString readFrom;
    const TFileContents contents = ReadStored(&readFrom);
    // In the other two states m_document is left untouched, so nothing from this read reaches
    // ApplyAtFirstShow.
    if (contents.state == TFileState::Read)
        m_document = TIniDocument::Parse(contents.bytes);
    switch (contents.state) {
    case TFileState::Read:
        if (readFrom == m_filePath)
            qCInfo(SettingsLog, "read %s", qUtf8Printable(m_filePath));
        else
            qCInfo(SettingsLog, "%s does not exist yet: the starting values are read from %s",
                   qUtf8Printable(m_filePath), qUtf8Printable(readFrom));
        break;
    case TFileState::Missing:
        qCInfo(SettingsLog, "%s does not exist: both sound options on", qUtf8Printable(m_filePath));
        break;
    case TFileState::Unreadable:
        qCInfo(SettingsLog, "%s not read (%s): both sound options on, and the file is never written over",
               qUtf8Printable(m_filePath), contents.why.c_str());
        break;
    }
}

TStoredOptions TSettingsStorage::ApplyAtFirstShow()
{
    TStoredOptions options;
    if (m_applied)
        return options;
    // Set before any value is looked at, so an apply that fails on FormVersion is not tried again
    // at a later showing.
    m_applied = true;

    int formVersion = 0;
    if (const auto text = ReadValue(FormVersionKey)) {
        const auto number = ReadWholeNumber(*text);
        if (!number) {
            m_applyFailed = true;
            options.errorText = QStringLiteral("'%1' is not a valid integer value").arg(QString::fromStdString(*text));
            return options;
        }
        formVersion = *number;
    }
    if (formVersion < 0)
        return options;
    // An absent key leaves the option at Keep, while a key that is present with an empty value
    // unchecks the box.
    if (const auto text = ReadValue(Sound1Key))
        options.sound1 = ReadStoredState(*text);
    if (const auto text = ReadValue(Sound2Key))
        options.sound2 = ReadStoredState(*text);
    return options;
}

TSaveOutcome TSettingsStorage::Save(bool windowShown, bool sound1Checked, bool sound2Checked)
{
    const std::lock_guard lock(m_saveLock);
    if (m_saved)
        return TSaveOutcome::SavedBefore;
    // Set before the outcome is known: a save that ends in NotSaved uses up the run's one save
    // too, and later calls get SavedBefore.
    m_saved = true;
    const QByteArray path = m_filePath.toUtf8();
    // Only Changed leads to another round, with a new read and a new stamp; the other results
    // return from inside the loop.
    for (int attempt = 1; attempt <= MaxSaveAttempts; ++attempt) {
        // The file as it is now: another copy of the game, or a hand edit, may have changed it since start-up.
        const TFileContents contents = ReadStored();
        if (contents.state == TFileState::Unreadable) {
            qCInfo(SettingsLog, "not saved: %s not read (%s)", path.constData(), contents.why.c_str());
            return TSaveOutcome::NotSaved;
        }
        // A rename needs write permission on the folder, not on the file it replaces, so without
        // this check a write-protected file would be replaced all the same.
        if (IsReadOnly()) {
            qCInfo(SettingsLog, "not saved: %s may not be written (no write permission)", path.constData());
            return TSaveOutcome::NotSaved;
        }
        TIniDocument document = TIniDocument::Parse(contents.bytes);
        // Set even after a failed apply: a stored "abc" becomes "0", so the next start gets past
        // the number check and can apply the options kept in the file.
        document.SetValue(SettingsSection, FormVersionKey, "0");
        // A failed apply leaves the options of the file for the next start.
        if (windowShown && !m_applyFailed) {
            document.SetValue(SettingsSection, Sound1Key, sound1Checked ? "TRUE" : "FALSE");
            document.SetValue(SettingsSection, Sound2Key, sound2Checked ? "TRUE" : "FALSE");
        }
        // A file the game would refuse to read is never made: the old one stays.
        const std::string bytes = document.Serialize();
        if (bytes.size() > MaxSettingsFileSize) {
            qCInfo(SettingsLog, "not saved: %s would grow to %zu bytes, above the limit of %zu", path.constData(),
                   bytes.size(), MaxSettingsFileSize);
            return TSaveOutcome::NotSaved;
        }
        std::string why;
        // The stamp must come from the same read as the bytes; a later one would hide a change
        // made in between, and the rename would lose it.
        switch (WriteFile(bytes, contents.stamp, why)) {
        case TReplaceResult::Replaced:
            qCInfo(SettingsLog, "saved %s", path.constData());
            return TSaveOutcome::Saved;
        case TReplaceResult::Failed:
            qCInfo(SettingsLog, "not saved: %s, %s (%s)", path.constData(),
                   contents.stamp.exists ? "the old file left as it was" : "no file made", why.c_str());
            return TSaveOutcome::NotSaved;
        case TReplaceResult::Changed:
            qCInfo(SettingsLog, "%s changed while it was being saved: read again", path.constData());
            break;
        }
    }
    qCInfo(SettingsLog, "not saved: %s kept changing during %d saves", path.constData(), MaxSaveAttempts);
    return TSaveOutcome::NotSaved;
}

std::optional<std::string> TSettingsStorage::ReadValue(const char* key) const
{
    const std::string* value = m_document.Value(SettingsSection, key);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

TReplaceResult TSettingsStorage::WriteFile(std::string_view bytes, const TFileStamp& read, std::string& why) const
{
    // Also succeeds when the folder is already there. It comes first because the new copy is made
    // in the same folder as the file.
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) {
        why = "its folder cannot be made";
        return TReplaceResult::Failed;
    }
    return ReplaceFileIfUnchanged(QFile::encodeName(m_filePath).toStdString(), bytes, read, m_calls, &why);
}

// Root may write anything, so a file without any write permission bit counts as read-only too. (WriteUser is
// left out: Qt works it out for the current user, and root always has it.)
bool TSettingsStorage::IsReadOnly() const
{
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return false;
    constexpr auto anyWriteBit = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // For root and a file of mode 0444, isWritable says yes and the missing write bits decide; for
    // a user without write access, isWritable says no.
    return !info.isWritable() || !(info.permissions() & anyWriteBit);
}

} // namespace vorlund
