// The sound back end on Qt Multimedia: QSoundEffect objects for the sea loop and for the effects.
#pragma once

#include "sound/SoundBackend.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

namespace vorlund {

// Plays 16-bit PCM WAV files. Construction touches no sound device: the QSoundEffect objects are made on
// first use, and a loop started before the event loop runs (from the window's creation) begins once the
// event loop has turned, so opening the device never holds up the first window frame. Each effect file keeps
// its own loaded QSoundEffect, so replaying it starts at once. Needs a running event loop to sound.
// Destruction silences the loop and the effect.
class TQtSoundBackend final : public QObject, public ISoundBackend {
    Q_OBJECT

public:
    explicit TQtSoundBackend(QObject* parent = nullptr);
    ~TQtSoundBackend() override;

    void StartLoop(const QString& filePath) override;
    void StopLoop() override;
    void PlayEffect(const QString& filePath) override;
    void StopEffect() override;

private:
    void StartWantedLoop();
    QSoundEffect* EffectFor(const QString& filePath);
    void Discard(QSoundEffect* effect);

    QString m_loopFile; // the loop that should sound; empty while stopped
    bool m_loopStartQueued = false;
    QSoundEffect* m_loop = nullptr;
    QHash<QString, QSoundEffect*> m_effects;
    QSoundEffect* m_latestEffect = nullptr;
};

} // namespace vorlund
