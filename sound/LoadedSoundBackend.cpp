// Loads the sound module off the GUI thread and hands it what was asked for in the meantime.
#include "sound/LoadedSoundBackend.h"

#include <QLibrary>

#include <utility>

namespace vorlund {

TLoadedSoundBackend::TLoadedSoundBackend(QString modulePath, QObject* parent)
    : QObject(parent)
    , modulePath_(std::move(modulePath))
{
}

TLoadedSoundBackend::~TLoadedSoundBackend()
{
    // The worker posts its result to this object; once it has ended, a result not yet delivered is dropped
    // together with the object.
    if (loading_.valid())
        loading_.wait();
}

void TLoadedSoundBackend::StartLoading()
{
    if (loading_.valid() || finished_)
        return;
    loading_ = std::async(std::launch::async, [this, path = modulePath_] {
        // The library stays loaded when `module` goes: QLibrary unloads only when asked to.
        QLibrary module(path);
        const auto create = reinterpret_cast<TCreateSoundBackend>(module.resolve(SoundModuleEntryName));
        QMetaObject::invokeMethod(this, [this, create] { Adopt(create); }, Qt::QueuedConnection);
    });
}

void TLoadedSoundBackend::Adopt(TCreateSoundBackend create)
{
    finished_ = true;
    if (create == nullptr)
        return;
    backend_.reset(create());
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
    else if (!finished_)
        wantedLoop_ = filePath;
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
    else if (!finished_)
        wantedEffect_ = filePath;
}

void TLoadedSoundBackend::StopEffect()
{
    if (backend_ != nullptr)
        backend_->StopEffect();
    wantedEffect_.clear();
}

} // namespace vorlund
