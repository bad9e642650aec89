// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The entry point of the sound module.
#include "sound/SoundModule.h"
#include "sound/SdlSoundBackend.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT vorlund::ISoundBackend* vorlund_create_sound_backend()
{
    return new vorlund::TSdlSoundBackend;
}

// The loader looks the entry up by name; this keeps the name and the type in step with it.
static_assert(std::is_same_v<decltype(&vorlund_create_sound_backend), vorlund::TCreateSoundBackend>);
