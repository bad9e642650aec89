// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// A stand-in for the sound module: the same entry point, a back end that records its calls instead of playing.
#include "RecordingSoundBackend.h"
#include "sound/SoundModule.h"

#include <QtGlobal>

namespace {

vorlund::testing::TRecordingSoundBackend* latest = nullptr;

} // namespace

extern "C" Q_DECL_EXPORT vorlund::ISoundBackend* vorlund_create_sound_backend()
{
    latest = new vorlund::testing::TRecordingSoundBackend;
    return latest;
}

// What the latest back end was asked, one line per call, for the test to read while that back end lives.
extern "C" Q_DECL_EXPORT QStringList* vorlund_test_sound_calls()
{
    return latest != nullptr ? &latest->calls : nullptr;
}
