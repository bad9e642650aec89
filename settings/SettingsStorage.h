// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The stored sound options: the settings file, its place, and what is read and written when.
#pragma once

#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace vorlund {

// Which settings file was read and written, and why a save was not made, in the category "vorlund.settings";
// silent unless QT_LOGGING_RULES turns it on ("vorlund.settings=true" or "vorlund.*=true").
Q_DECLARE_LOGGING_CATEGORY(SettingsLog)

inline constexpr char SettingsFileName[] = "Vorlund.ini";
// A save that finds the file changed between its read and its rename reads it again, this many times at most.
inline constexpr int MaxSaveAttempts = 5;
inline constexpr char SettingsSection[] = "Form1";
inline constexpr char FormVersionKey[] = "FormVersion";
inline constexpr char Sound1Key[] = "CheckBoxSound1_Checked";
inline constexpr char Sound2Key[] = "CheckBoxSound2_Checked";

// Whether files can be made in the folder.
using TFolderCheck = std::function<bool(const QString& folder)>;
// Tries: makes and removes a file there (permission bits alone tell root nothing).
bool CanWriteInFolder(const QString& folder);

// The game's folder among the user's configuration folders: "Vorlund" in $XDG_CONFIG_HOME when that is an
// absolute path (a relative one is ignored), else in ~/.config; the home folder is $HOME or, when it is unset or
// empty, the user's entry in the password database. Empty when no absolute home folder is found.
QString UserConfigFolder();

// appDir + "Vorlund.ini" when files can be made in appDir (a portable copy, a build tree), even when the file
// itself is read-only; otherwise "Vorlund.ini" in UserConfigFolder().
QString ChooseSettingsFile(const QString& appDir, const TFolderCheck& canWrite = CanWriteInFolder);

// A whole number: an optional sign and decimal digits, within int; an empty text reads as 0.
std::optional<int> ReadWholeNumber(std::string_view text);

// What a stored value does to its check box.
enum class TStoredState { Keep, Checked, Unchecked };
// "TRUE", "YES", "Y" and nonzero whole numbers check, "FALSE", "NO", "N", 0 and the empty text uncheck, in any
// letter case; any other text keeps the box as it is.
TStoredState ReadStoredState(std::string_view text);

// What the window applies when it is first shown.
struct TStoredOptions {
    // Not empty when FormVersion is not a whole number: the window shows it in a message box and applies
    // nothing.
    QString errorText;
    TStoredState sound1 = TStoredState::Keep; // CheckBoxSound1
    TStoredState sound2 = TStoredState::Keep; // CheckBoxSound2
    bool operator==(const TStoredOptions&) const = default;
};

// The options as the window holds them, for a save.
struct TOptionsToSave {
    bool windowShown = false;
    bool sound1Checked = true;
    bool sound2Checked = true;
    bool operator==(const TOptionsToSave&) const = default;
};

// What a call of Save did.
enum class TSaveOutcome {
    Saved,       // the file holds the options now
    NotSaved,    // a limit stopped the save (vorlund.settings tells which); the old file stays as it was
    SavedBefore, // an earlier save of this run was the one: nothing done
};

// The stored options of the main window, driven by the window at four moments:
//   creation (before its own creation handler)  Load()
//   first showing                               ApplyAtFirstShow(), later showings apply nothing
//   closing, when the close goes ahead          Save(...)
//   destruction                                 Save(...) again; only the first Save of a run writes
// The window also keeps the storage told of its options as they change (Remember), so that the display going away
// can save them from whichever thread Qt tells it on (SaveRemembered): Save and SaveRemembered may be called from
// any thread, and only the first call of either in a run writes; a call while another one saves waits for it.
// The file is read at Load for the options to apply, and read again and written at most once at the first Save:
// the save changes only the values of its keys in the file as it is then (another copy of the game may have
// saved meanwhile, or someone edited it), and writes back everything else byte for byte; when the file changes
// between that read and the rename of the new copy, the save starts again from a new read (MaxSaveAttempts in all,
// then gives up and leaves the file as it is). A file without write
// permission is read but never written; a name that is no regular file, or a file above MaxSettingsFileSize,
// counts as unreadable: the defaults apply and it is never written over. A save that would make the file larger
// than MaxSettingsFileSize is not made. A write that fails is ignored and leaves the old file as it was; a
// missing folder is made.
class TSettingsStorage {
public:
    // startingValues: a file read instead when filePath does not exist yet (the copy beside an installed game,
    // whose folder cannot be written); filePath is still the one written.
    explicit TSettingsStorage(QString filePath, QString startingValues = {},
                              const TFileCalls& calls = TFileCalls::System());
    TSettingsStorage(const TSettingsStorage&) = delete;
    TSettingsStorage& operator=(const TSettingsStorage&) = delete;

    // Reads the file into memory when it exists; applies nothing.
    void Load();

    // FormVersion below 0 applies nothing; FormVersion missing reads as 0. Each option applies when its key
    // is present in section Form1.
    TStoredOptions ApplyAtFirstShow();

    // Reads the file as it is now and sets in it FormVersion "0", then, if the window has been shown and its
    // stored options did not fail to apply, each option as "TRUE" or "FALSE". A newly made file reads
    // "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n".
    TSaveOutcome Save(bool windowShown, bool sound1Checked, bool sound2Checked);
    TSaveOutcome Save(const TOptionsToSave& options)
    {
        return Save(options.windowShown, options.sound1Checked, options.sound2Checked);
    }

    // The options as they stand now in the window; read by SaveRemembered. From the window's thread.
    void Remember(const TOptionsToSave& options);
    // The options last remembered (at first both on, the window not shown). From any thread.
    TOptionsToSave Remembered() const;
    // Save(Remembered()), from any thread.
    TSaveOutcome SaveRemembered() { return Save(Remembered()); }

    const QString& FilePath() const { return m_filePath; }

private:
    // The file, or the starting values while it does not exist; readFrom (when given) is set to the one read.
    TFileContents ReadStored(QString* readFrom = nullptr) const;
    std::optional<std::string> ReadValue(const char* key) const;
    TReplaceResult WriteFile(std::string_view bytes, const TFileStamp& read, std::string& why) const;
    bool IsReadOnly() const;

    QString m_filePath;
    QString m_startingValues;
    TFileCalls m_calls;
    TIniDocument m_document; // the content read at Load
    bool m_applied = false;
    std::atomic<bool> m_applyFailed = false; // set on the window's thread, read by a save on any thread
    std::atomic<unsigned> m_remembered;      // TOptionsToSave as bits (see Remember)
    std::mutex m_saveLock;                   // held through a save, so that a second one waits and finds it made
    bool m_saved = false;                    // under m_saveLock
};

} // namespace vorlund
