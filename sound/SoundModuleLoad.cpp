// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound module loaded from the program's folder with QLibrary (Linux).
#include "sound/SoundModule.h"

#include <QLibrary>

namespace vorlund {

QString SoundModulePath(const QString& programFolder)
{
    return programFolder + QLatin1String(SoundModuleFileName);
}

std::unique_ptr<ISoundBackend> MakeSoundModuleBackend(const QString& modulePath, QString& why)
{
    // The module stays loaded to the end of the process: a sound thread of its own may outlive every back end.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        why = QStringLiteral("the sound module is not loaded, the game stays silent: ") + module.errorString();
        return nullptr;
    }
    const auto create = reinterpret_cast<TCreateSoundBackend>(module.resolve(SoundModuleEntryName));
    if (create == nullptr) {
        why = QStringLiteral("the sound module %1 has no entry point %2, the game stays silent")
                  .arg(modulePath, QLatin1String(SoundModuleEntryName));
        return nullptr;
    }
    return std::unique_ptr<ISoundBackend>(create());
}

} // namespace vorlund
