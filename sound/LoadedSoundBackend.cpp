// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Loads the sound module off the GUI thread and hands it what was asked for in the meantime.
#include "sound/LoadedSoundBackend.h"

#include "sound/SoundLog.h"

#include <QLibrary>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vorlund {

Q_LOGGING_CATEGORY(SoundLog, "vorlund.sound", QtWarningMsg)

namespace {

int ExitCodeWithoutTeardown = 0;

} // namespace

void EndWithoutExitTimeTeardown(int exitCode)
{
    ExitCodeWithoutTeardown = exitCode;
    // Run first of what exit() runs, before the destructors of every static constructed so far and of the
    // libraries loaded so far.
    std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(ExitCodeWithoutTeardown);
    });
}

TLoadedSoundBackend::TLoadedSoundBackend(QString modulePath, QObject* parent)
    : QObject(parent), modulePath_(std::move(modulePath))
{
}

TLoadedSoundBackend::~TLoadedSoundBackend()
{
    Shutdown();
}

bool TLoadedSoundBackend::Shutdown()
{
    if (shutDown_)
        return endedCleanly_;
    shutDown_ = true;
    // A back end made by a load whose result was not yet delivered is taken here and closed with the rest; the
    // queued delivery then finds nothing to take (or goes with this object).
    if (loading_.valid())
        backend_ = loading_.get();
    finished_ = true;
    // The back end tells in vorlund.sound how long it waited and for what, when it gives up.
    if (backend_ != nullptr)
        endedCleanly_ = backend_->Finish();
    backend_.reset();
    wantedLoop_.clear();
    wantedEffect_.clear();
    return endedCleanly_;
}

void TLoadedSoundBackend::BeginFinish()
{
    if (backend_ != nullptr)
        backend_->BeginFinish();
}

void TLoadedSoundBackend::StartLoading()
{
    if (loading_.valid() || finished_)
        return;
    loading_ = std::async(std::launch::async, [this, path = modulePath_] {
        // The module stays loaded to the end of the process: a sound thread of its own may outlive every back end.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        std::unique_ptr<ISoundBackend> backend;
        if (!module.load()) {
            qCInfo(SoundLog, "the sound module is not loaded, the game stays silent: %s",
                   qUtf8Printable(module.errorString()));
        } else if (const auto create = reinterpret_cast<TCreateSoundBackend>(module.resolve(SoundModuleEntryName));
                   create == nullptr) {
            qCInfo(SoundLog, "the sound module %s has no entry point %s, the game stays silent", qUtf8Printable(path),
                   SoundModuleEntryName);
        } else {
            backend.reset(create());
        }
        QMetaObject::invokeMethod(
            this, [this] { Adopt(); }, Qt::QueuedConnection);
        return backend;
    });
}

void TLoadedSoundBackend::LoadOnFirstUse()
{
    loadOnFirstUse_ = true;
    if (!wantedLoop_.isEmpty() || !wantedEffect_.isEmpty())
        StartLoading();
}

void TLoadedSoundBackend::LoadIfWaitingForUse()
{
    if (loadOnFirstUse_)
        StartLoading();
}

void TLoadedSoundBackend::Adopt()
{
    if (!loading_.valid())
        return;                // shut down meanwhile
    backend_ = loading_.get(); // the worker has posted this as its last step: the wait is short
    finished_ = true;
    if (backend_ == nullptr)
        return;
    if (!wantedLoop_.isEmpty())
        backend_->StartLoop(wantedLoop_);
    if (!wantedEffect_.isEmpty())
        backend_->PlayEffect(wantedEffect_);
    wantedLoop_.clear();
    wantedEffect_.clear();
}

void TLoadedSoundBackend::StartLoop(const QString& filePath)
{
    if (backend_ != nullptr)
        backend_->StartLoop(filePath);
    else if (!finished_) {
        wantedLoop_ = filePath;
        LoadIfWaitingForUse();
    }
}

void TLoadedSoundBackend::StopLoop()
{
    if (backend_ != nullptr)
        backend_->StopLoop();
    wantedLoop_.clear();
}

void TLoadedSoundBackend::PlayEffect(const QString& filePath)
{
    if (backend_ != nullptr)
        backend_->PlayEffect(filePath);
    else if (!finished_) {
        wantedEffect_ = filePath;
        LoadIfWaitingForUse();
    }
}

void TLoadedSoundBackend::PrepareEffects()
{
    if (backend_ != nullptr)
        backend_->PrepareEffects();
    else
        LoadIfWaitingForUse();
}

void TLoadedSoundBackend::StopEffect()
{
    if (backend_ != nullptr)
        backend_->StopEffect();
    wantedEffect_.clear();
}

} // namespace vorlund
