// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound module: the SDL2_mixer back end built as a library of its own, which the game loads beside itself
// once its window is up, so that neither the sound libraries nor opening the sound device hold up the start of
// the program. How the program comes by the back end is the one form of SoundModuleLoad that CMake picks:
//   module   (Linux) the library below, loaded from the program's folder (SoundModuleLoad.cpp);
//   linked   (Windows) the back end is part of the program, SDL2.dll and SDL2_mixer.dll beside it
//            (SoundModuleLinked.cpp): with Qt linked statically, a library of its own that uses QtCore would
//            carry a second copy of Qt, with its own logging rules and its own objects.
#pragma once

#include "sound/SoundBackend.h"

#include <QString>

#include <memory>

namespace vorlund {

// The module's file, in the program's own folder.
inline constexpr char SoundModuleFileName[] = "libvorlund_sound_sdl.so";

// The module's one entry point: makes a new back end, owned by the caller, which opens its sound device on a
// thread of its own (silent while there is none). The loader calls it on its worker thread, after loading the
// module's libraries; the back end's calls then come from the GUI thread.
inline constexpr char SoundModuleEntryName[] = "vorlund_create_sound_backend";
using TCreateSoundBackend = ISoundBackend* (*)();

// Where the program finds the back end: the module's file in `programFolder`, or for a linked back end the folder
// itself, from which nothing is loaded.
QString SoundModulePath(const QString& programFolder);

// Makes the back end, loading the module at `modulePath` first (it stays loaded to the end of the process): on the
// loader's worker thread. Null, with `why` telling it for the category vorlund.sound, when the module is missing,
// does not load or has no entry point.
std::unique_ptr<ISoundBackend> MakeSoundModuleBackend(const QString& modulePath, QString& why);

} // namespace vorlund
