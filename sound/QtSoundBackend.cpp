// Plays the sea loop and the effects through QSoundEffect.
#include "sound/QtSoundBackend.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace vorlund {

namespace {

// Checked first so that a missing file costs nothing and leaves no warning on the console.
bool IsReadableFile(const QString& filePath)
{
    const QFileInfo info(filePath);
    return info.isFile() && info.isReadable();
}

// A sound whose loading failed (a file Qt cannot decode, or no sound device at the time) is made afresh
// on its next use, so a device that appears later is used.
bool IsUsable(const QSoundEffect* sound, const QString& filePath)
{
    return sound != nullptr && sound->status() != QSoundEffect::Error &&
           sound->source() == QUrl::fromLocalFile(filePath);
}

} // namespace

TQtSoundBackend::TQtSoundBackend(QObject* parent)
    : QObject(parent)
{
}

TQtSoundBackend::~TQtSoundBackend()
{
    if (m_loop != nullptr)
        m_loop->stop();
    if (m_latestEffect != nullptr)
        m_latestEffect->stop();
    qDeleteAll(m_effects);
    delete m_loop;
}

void TQtSoundBackend::StartLoop(const QString& filePath)
{
    StopLoop();
    if (!IsReadableFile(filePath))
        return;
    m_loopFile = filePath;
    if (m_loopStartQueued)
        return;
    m_loopStartQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loopStartQueued = false;
        StartWantedLoop();
    });
}

void TQtSoundBackend::StopLoop()
{
    m_loopFile.clear();
    if (m_loop != nullptr)
        m_loop->stop();
}

void TQtSoundBackend::StartWantedLoop()
{
    if (m_loopFile.isEmpty())
        return; // stopped again before the event loop turned
    if (!IsUsable(m_loop, m_loopFile)) {
        Discard(m_loop);
        m_loop = new QSoundEffect(this);
        m_loop->setLoopCount(QSoundEffect::Infinite);
        m_loop->setSource(QUrl::fromLocalFile(m_loopFile));
    }
    m_loop->stop();
    m_loop->play(); // from the beginning of the file
}

void TQtSoundBackend::PlayEffect(const QString& filePath)
{
    StopEffect();
    m_latestEffect = nullptr;
    if (!IsReadableFile(filePath))
        return;
    m_latestEffect = EffectFor(filePath);
    m_latestEffect->play();
}

void TQtSoundBackend::StopEffect()
{
    if (m_latestEffect != nullptr)
        m_latestEffect->stop();
}

QSoundEffect* TQtSoundBackend::EffectFor(const QString& filePath)
{
    QSoundEffect*& effect = m_effects[filePath];
    if (!IsUsable(effect, filePath)) {
        Discard(effect);
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(filePath));
    }
    return effect;
}

void TQtSoundBackend::Discard(QSoundEffect* effect)
{
    if (effect == nullptr)
        return;
    effect->stop();
    delete effect;
}

} // namespace vorlund
