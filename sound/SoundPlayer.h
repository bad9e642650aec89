// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's sound calls: one effect at a time, and the start and stop of the looping sea.
#pragma once

#include "sound/SoundBackend.h"

#include <QString>

namespace vorlund {

// Data files are named relative to AppDir with "/" between folders.
inline constexpr char SeaLoopFile[] = "Sys/fon1.wav";

class TSoundPlayer {
public:
    // appDir is the executable's folder ending with "/". The back end must outlive the player.
    TSoundPlayer(ISoundBackend& backend, QString appDir);

    // Plays AppDir + relativeName (e.g. "Sys/set.wav"), cutting off the effect still sounding. The only place
    // that plays an effect; the window checks the shot-sound option first.
    void PlayEffect(const QString& relativeName);
    // Stops the sea, then loops AppDir + "Sys/fon1.wav" from its beginning when that file exists; a missing one is
    // told in vorlund.sound, once while it stays missing.
    void StartSeaLoop();
    void StopSeaLoop();
    // Silences the effect still sounding.
    void StopEffect();
    // The shot-sound option was turned on: the next effect must not wait for the sound device.
    void PrepareEffects();
    // The window closes for good: every sound ends, and the device closes while the program ends.
    void EndAllSound();

    // The effect player's file name: the full path of the latest effect, empty until the first PlayEffect.
    const QString& EffectFileName() const { return m_effectFileName; }

private:
    ISoundBackend& m_backend;
    QString m_appDir;
    QString m_effectFileName;
    bool m_seaMissingTold = false;
};

} // namespace vorlund
