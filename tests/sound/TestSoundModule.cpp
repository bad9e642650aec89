// A stand-in for the sound module: the same entry point, a back end that records its calls instead of playing.
#include "sound/SoundModule.h"

#include <QStringList>
#include <QtGlobal>

namespace {

QStringList* calls = nullptr;

class TLoggingBackend final : public vorlund::ISoundBackend {
public:
    void StartLoop(const QString& filePath) override { *calls << QStringLiteral("StartLoop ") + filePath; }
    void StopLoop() override { *calls << QStringLiteral("StopLoop"); }
    void PlayEffect(const QString& filePath) override { *calls << QStringLiteral("PlayEffect ") + filePath; }
    void StopEffect() override { *calls << QStringLiteral("StopEffect"); }
};

} // namespace

extern "C" Q_DECL_EXPORT vorlund::ISoundBackend* vorlund_create_sound_backend()
{
    static QStringList log;
    calls = &log;
    log.clear();
    return new TLoggingBackend;
}

// What the latest back end was asked, one line per call, for the test to read.
extern "C" Q_DECL_EXPORT QStringList* vorlund_test_sound_calls()
{
    return calls;
}
