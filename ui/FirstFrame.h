// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Work that a window's first frame does not need, run once that frame is on the screen.
#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

namespace vorlund {

// Runs `work` once, on the window's thread, just after the window has handled its first exposure (on X11 and
// Wayland Qt paints and hands over the frame while handling it; a window already exposed when this is called has
// done so), or when `latest` has passed since this call, whichever comes first: a window the desktop never
// exposes still gets its work done. Nothing runs if the window is destroyed first. The window must be shown.
void AfterFirstFrame(QWidget& window, std::function<void()> work,
                     std::chrono::milliseconds latest = std::chrono::milliseconds(1000));

} // namespace vorlund
