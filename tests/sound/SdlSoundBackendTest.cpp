// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The SDL back end where no sound can be heard: every call returns and nothing breaks.
#include "sound/SdlSoundBackend.h"

#include "HangWatchdog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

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

// A listening socket whose connections are never accepted: a client's connect succeeds and its first request is
// never answered, as with a sound server that has frozen. Closing it fails the waiting client.
class TFrozenServer {
public:
    explicit TFrozenServer(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        m_listening = m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                      && listen(m_socket, 8) == 0;
    }
    ~TFrozenServer()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    bool IsListening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
};

// A sound server that takes the connection and never answers holds neither the calls nor the back end's
// destruction: the device is opened, and given up, on the back end's own thread. (Before, the constructor
// waited in the sound library's connect for as long as the server stayed frozen.)
TEST(SdlSoundBackendTest, AFrozenServerHoldsUpNoCall)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString socketPath = folder.filePath(QStringLiteral("native"));
    const QByteArray oldServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socketPath));
    {
        TFrozenServer server(socketPath);
        ASSERT_TRUE(server.IsListening());
        QElapsedTimer clock;
        clock.start();
        {
            const testing::THangWatchdog watchdog(10, "the sound back end waits on a frozen server");
            TSdlSoundBackend backend;
            backend.StartLoop(QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/fon1.wav"));
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its thread is in the connect by now
            backend.PlayEffect(QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/popal.wav"));
            backend.StopEffect();
            backend.StopLoop();
            EXPECT_FALSE(backend.IsOpen());
        }
        std::printf("a back end made and destroyed beside a frozen server in %lld ms\n",
                    static_cast<long long>(clock.elapsed()));
    } // the server's socket closes: the thread left behind fails its connect and ends
    qputenv("PULSE_SERVER", oldServer);
}

// What the category vorlund.sound has printed while an object of this class lived (from any thread).
class TSoundMessages {
public:
    TSoundMessages()
    {
        {
            const std::lock_guard lock(Mutex);
            Current = this;
        }
        m_previous = qInstallMessageHandler(&Record);
    }
    ~TSoundMessages()
    {
        qInstallMessageHandler(m_previous);
        const std::lock_guard lock(Mutex);
        Current = nullptr;
    }
    // Waits (a generous bound) until a message holds `text`; every message printed so far otherwise.
    QStringList WaitFor(const QString& text, int milliseconds = 10000)
    {
        const QDeadlineTimer deadline(milliseconds);
        for (;;) {
            {
                const std::lock_guard lock(Mutex);
                if (deadline.hasExpired() || m_messages.join(QLatin1Char('\n')).contains(text))
                    return m_messages;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    static void Record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        const std::lock_guard lock(Mutex);
        if (Current != nullptr && context.category != nullptr && QByteArray(context.category) == "vorlund.sound")
            Current->m_messages << message;
    }

    static inline std::mutex Mutex; // guards Current and its messages
    static inline TSoundMessages* Current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

// A sea file that is a FIFO (opening it for reading would wait for a writer for ever) is skipped as a missing one
// is, at once, and the effect asked for after it still decodes and plays. SDL's dummy audio driver stands in for
// a sound server, so that the files are really opened. With vorlund.sound's info messages on, the FIFO is told
// once, by name and reason; with them off (its debug messages on, to see the effect decoded), it is not.
TEST(SdlSoundBackendTest, AFifoAsTheSeaFileIsSkippedAndToldWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fon1.wav"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString hit = QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/popal.wav");
    const QString decoded = QStringLiteral("sound file decoded: ") + hit;
    const QString skipped = QStringLiteral("sound file skipped: %1: not a regular file").arg(fifo);
    const QByteArray oldDriver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "dummy");
    for (const bool told : {true, false}) {
        QLoggingCategory::setFilterRules(told ? QStringLiteral("vorlund.sound.info=true\nvorlund.sound.debug=true")
                                              : QStringLiteral("vorlund.sound.debug=true"));
        TSoundMessages messages;
        const testing::THangWatchdog watchdog(20, "the sound thread waits on a FIFO sound file");
        TSdlSoundBackend backend;
        backend.StartLoop(fifo);
        backend.PlayEffect(hit);
        backend.StartLoop(fifo); // asked again: looked at again, and not told again
        const QStringList printed = messages.WaitFor(decoded);
        const QString all = printed.join(QLatin1Char('\n'));
        EXPECT_TRUE(backend.IsOpen()) << "the dummy device opens; printed:\n" << qPrintable(all);
        EXPECT_EQ(printed.filter(decoded).size(), 1) << "the effect after the FIFO decodes; printed:\n"
                                                     << qPrintable(all);
        EXPECT_EQ(printed.filter(skipped).size(), told ? 1 : 0) << "told=" << told << "; printed:\n" << qPrintable(all);
    }
    QLoggingCategory::setFilterRules(QString());
    qputenv("SDL_AUDIODRIVER", oldDriver);
}

} // namespace
} // namespace vorlund
