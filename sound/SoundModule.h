// The sound module: the Qt Multimedia back end built as a library of its own, which the game loads beside
// itself once its window is up, so that neither Qt Multimedia nor the sound system's libraries hold up the
// start of the program.
#pragma once

#include "sound/SoundBackend.h"

namespace vorlund {

// The module's file, in the program's own folder.
inline constexpr char SoundModuleFileName[] = "libvorlund_sound_qt.so";

// The module's one entry point: makes a new back end, owned by the caller. Call it from the GUI thread.
inline constexpr char SoundModuleEntryName[] = "vorlund_create_sound_backend";
using TCreateSoundBackend = ISoundBackend* (*)();

} // namespace vorlund
