// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// A sound back end that plays nothing and records what it was asked, one line per call.
#pragma once

#include "sound/SoundBackend.h"

#include <QStringList>

namespace vorlund::testing {

class TRecordingSoundBackend final : public ISoundBackend {
public:
    void StartLoop(const QString& filePath) override { calls << QStringLiteral("StartLoop ") + filePath; }
    void StopLoop() override { calls << QStringLiteral("StopLoop"); }
    void PlayEffect(const QString& filePath) override { calls << QStringLiteral("PlayEffect ") + filePath; }
    void StopEffect() override { calls << QStringLiteral("StopEffect"); }
    void PrepareEffects() override { calls << QStringLiteral("PrepareEffects"); }

    QStringList calls;
};

} // namespace vorlund::testing
