// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound module: the SDL2_mixer back end built as a library of its own, which the game loads beside itself
// once its window is up, so that neither the sound libraries nor opening the sound device hold up the start of
// the program.
#pragma once

#include "sound/SoundBackend.h"

namespace vorlund {

// The module's file, in the program's own folder.
inline constexpr char SoundModuleFileName[] = "libvorlund_sound_sdl.so";

// The module's one entry point: makes a new back end, owned by the caller, which opens its sound device on a
// thread of its own (silent while there is none). The loader calls it on its worker thread, after loading the
// module's libraries; the back end's calls then come from the GUI thread.
inline constexpr char SoundModuleEntryName[] = "vorlund_create_sound_backend";
using TCreateSoundBackend = ISoundBackend* (*)();

} // namespace vorlund
