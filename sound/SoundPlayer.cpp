// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's sound calls over a sound back end.
#include "sound/SoundPlayer.h"

#include "sound/SoundLog.h"

#include <QFileInfo>

#include <utility>

namespace vorlund {

TSoundPlayer::TSoundPlayer(ISoundBackend& backend, QString appDir) : m_backend(backend), m_appDir(std::move(appDir)) {}

void TSoundPlayer::PlayEffect(const QString& relativeName)
{
    m_effectFileName = m_appDir + relativeName;
    m_backend.PlayEffect(m_effectFileName);
}

void TSoundPlayer::StartSeaLoop()
{
    m_backend.StopLoop();
    const QString seaFile = m_appDir + QLatin1String(SeaLoopFile);
    if (QFileInfo::exists(seaFile)) {
        m_seaMissingTold = false;
        m_backend.StartLoop(seaFile);
    } else if (!m_seaMissingTold) {
        // Told as the sound thread tells a missing effect, once while it stays missing.
        m_seaMissingTold = true;
        qCInfo(SoundLog, "sound file skipped: %s: missing", qUtf8Printable(seaFile));
    }
}

void TSoundPlayer::StopSeaLoop()
{
    m_backend.StopLoop();
}

void TSoundPlayer::StopEffect()
{
    m_backend.StopEffect();
}

void TSoundPlayer::PrepareEffects()
{
    m_backend.PrepareEffects();
}

void TSoundPlayer::EndAllSound()
{
    m_backend.BeginFinish();
}

} // namespace vorlund
