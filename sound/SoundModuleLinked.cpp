// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The SDL back end linked into the program (Windows, where Qt is linked statically): nothing to load.
#include "sound/SdlSoundBackend.h"
#include "sound/SoundModule.h"

namespace vorlund {

QString SoundModulePath(const QString& programFolder)
{
    return programFolder;
}

std::unique_ptr<ISoundBackend> MakeSoundModuleBackend(const QString&, QString&)
{
    return std::make_unique<TSdlSoundBackend>();
}

} // namespace vorlund
