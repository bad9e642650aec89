// The SDL back end where no sound can be heard: every call returns and nothing breaks.
#include "sound/SdlSoundBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vorlund {
namespace {

// CTest points PULSE_SERVER at nothing, so this runs as on a machine without a sound server (and stays quiet
// on a developer's desk). Whether sound is really heard is the live test's business.
TEST(SdlSoundBackendTest, WithoutASoundServerEveryCallIsSilent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("broken.wav"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF not really");
    file.close();
    const QString missing = folder.filePath(QStringLiteral("missing.wav"));
    const QString sea = QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/fon1.wav");
    const QString hit = QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/popal.wav");
    ASSERT_TRUE(QFile::exists(sea));

    // Twice: the library is shut down completely and starts again.
    for (int round = 0; round < 2; ++round) {
        auto backend = std::make_unique<TSdlSoundBackend>();
        EXPECT_FALSE(backend->IsOpen());
        backend->StartLoop(missing);
        backend->PlayEffect(missing);
        backend->StopEffect();
        backend->StartLoop(sea);
        backend->StopLoop();
        backend->StartLoop(sea);
        backend->PlayEffect(broken);
        backend->PlayEffect(hit);
        backend->PlayEffect(hit);
        backend->StopEffect();
        backend.reset();
    }
}

} // namespace
} // namespace vorlund
