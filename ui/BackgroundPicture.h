// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The water background picture of the three windows: the built-in texture, the safe loading of Sys/fon.jpg, and
// its decoding ahead at start-up.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vorlund {

// The background file, relative to the program's folder.
inline constexpr char BackgroundPictureName[] = "Sys/fon.jpg";

// Pictures beyond these limits are refused before anything is decoded. The program also caps Qt's image
// allocations at MaxPictureDecodedBytes for the whole run (see main()).
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPictureDecodedBytes = 64LL * 1024 * 1024; // at 4 bytes per pixel
inline constexpr qint64 MaxPictureFileBytes = 32LL * 1024 * 1024;

// Registers the compiled-in pictures of this (static) library with Qt's resource system. Safe to call
// more than once; BuiltInBackgroundPicture() calls it itself.
void InitBackgroundResources();

// The 33 x 32 water texture compiled into the program; never null.
QImage BuiltInBackgroundPicture();

// True when `data` is a whole JPEG stream: start-of-image, well-formed segments, at least one scan, and an
// end-of-image marker. A truncated file fails here, before the decoder would fill its missing rows with grey.
bool IsCompleteJpeg(const QByteArray& data);

// Decodes the file at `path` as JPEG, whatever its content claims to be. Returns a null image when the file
// is missing, unreadable, incomplete, or larger than the limits above; nothing is reported.
QImage ReadJpegPicture(const QString& path);

// The background for a window: appDir + "Sys/fon.jpg" when it exists and decodes, else the built-in texture.
QImage LoadBackgroundPicture(const QString& appDir);

// The background for a window, decoded now: the picture PreloadBackgroundPicture decoded ahead for appDir while its
// file stays the same (same path, size and modification time), handed out once, else LoadBackgroundPicture(appDir).
// Nothing is kept: a window keeps only the picture stretched to its own size and asks again on a resize.
QImage ReadBackgroundPicture(const QString& appDir);

// Starts decoding appDir's background picture on a worker thread, so that the decoding overlaps the building of
// the windows; the next ReadBackgroundPicture(appDir) takes the result, waiting for it if need be. Call from
// the GUI thread, like ReadBackgroundPicture.
void PreloadBackgroundPicture(const QString& appDir);

} // namespace vorlund
