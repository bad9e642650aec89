// The Qt back end where no sound can be heard: every call returns and nothing breaks.
#include "sound/QtSoundBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

void RunEventsFor(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// CTest points PULSE_SERVER at nothing, so this runs as on a machine without a sound device (and stays quiet
// on a developer's desk). Whether sound is really heard is the live test's business.
TEST(QtSoundBackendTest, MissingBrokenAndRealFilesWithoutADeviceAreHarmless)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("broken.wav"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF not really");
    file.close();
    const QString sea = QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/fon1.wav");
    const QString hit = QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/popal.wav");
    ASSERT_TRUE(QFile::exists(sea));

    auto backend = std::make_unique<TQtSoundBackend>();
    backend->StartLoop(folder.filePath(QStringLiteral("missing.wav")));
    backend->PlayEffect(folder.filePath(QStringLiteral("missing.wav")));
    backend->StopEffect();
    RunEventsFor(50);
    backend->StartLoop(sea);
    backend->StopLoop();
    backend->StartLoop(sea);
    backend->PlayEffect(broken);
    backend->PlayEffect(hit);
    RunEventsFor(100);
    backend->PlayEffect(hit);
    backend->StopEffect();
    backend->StartLoop(sea);
    backend.reset(); // a loop start may still be queued
    RunEventsFor(50);
}

} // namespace
} // namespace vorlund
