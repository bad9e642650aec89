// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound module loaded after start-up: what was asked before it was ready, and modules that do not load.
#include "sound/LoadedSoundBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

const QString TestModule = QStringLiteral(VORLUND_TEST_SOUND_MODULE);

bool WaitUntilLoaded(const TLoadedSoundBackend& sound)
{
    const QDeadlineTimer deadline(10000);
    while (!sound.HasFinishedLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return sound.HasFinishedLoading();
}

// What the stand-in module's back end was asked.
QStringList ModuleCalls()
{
    using TCalls = QStringList* (*)();
    const auto calls = reinterpret_cast<TCalls>(QLibrary(TestModule).resolve("vorlund_test_sound_calls"));
    return calls != nullptr && calls() != nullptr ? *calls() : QStringList{QStringLiteral("no log")};
}

// Until the module is ready, the loop last started and the effect last played are remembered and then handed
// over; what was stopped is not. Once ready, every call goes straight through.
TEST(LoadedSoundBackend, HandsWhatIsStillWantedToTheModuleWhenReady)
{
    struct TCase {
        const char* name;
        void (*before)(ISoundBackend&);
        QStringList handedOver;
    };
    const TCase cases[] = {
        {"latest loop and effect",
         [](ISoundBackend& s) {
             s.StartLoop(QStringLiteral("a.wav"));
             s.PlayEffect(QStringLiteral("x.wav"));
             s.PlayEffect(QStringLiteral("y.wav"));
             s.StartLoop(QStringLiteral("b.wav"));
         },
         {QStringLiteral("StartLoop b.wav"), QStringLiteral("PlayEffect y.wav")}},
        {"both stopped",
         [](ISoundBackend& s) {
             s.StartLoop(QStringLiteral("a.wav"));
             s.PlayEffect(QStringLiteral("x.wav"));
             s.StopLoop();
             s.StopEffect();
         },
         {}},
        {"nothing asked", [](ISoundBackend&) {}, {}},
    };
    for (const TCase& c : cases) {
        TLoadedSoundBackend sound(TestModule);
        c.before(sound);
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        sound.StartLoading();
        sound.StartLoading(); // a second call changes nothing
        ASSERT_TRUE(WaitUntilLoaded(sound)) << c.name;
        EXPECT_TRUE(sound.IsPlaying()) << c.name;
        EXPECT_EQ(ModuleCalls(), c.handedOver) << c.name;

        sound.PlayEffect(QStringLiteral("z.wav"));
        sound.StopLoop();
        QStringList after = c.handedOver;
        after << QStringLiteral("PlayEffect z.wav") << QStringLiteral("StopLoop");
        EXPECT_EQ(ModuleCalls(), after) << c.name;
    }
}

// With every sound option off the module is not loaded at all until a sound is wanted: a loop, an effect, or
// effects about to be asked for load it, and a sound already waiting loads it at once.
TEST(LoadedSoundBackend, LoadsOnFirstUseOnlyWhenASoundIsWanted)
{
    struct TCase {
        const char* name;
        void (*before)(ISoundBackend&); // before LoadOnFirstUse
        void (*after)(ISoundBackend&);  // after it; nullptr: nothing wanted
        QStringList handedOver;
    };
    const TCase cases[] = {
        {"nothing wanted", [](ISoundBackend& s) { s.StopLoop(); }, nullptr, {}},
        {"a loop",
         [](ISoundBackend&) {},
         [](ISoundBackend& s) { s.StartLoop(QStringLiteral("a.wav")); },
         {QStringLiteral("StartLoop a.wav")}},
        {"an effect",
         [](ISoundBackend&) {},
         [](ISoundBackend& s) { s.PlayEffect(QStringLiteral("x.wav")); },
         {QStringLiteral("PlayEffect x.wav")}},
        {"effects to come", [](ISoundBackend&) {}, [](ISoundBackend& s) { s.PrepareEffects(); }, {}},
        {"a loop waiting",
         [](ISoundBackend& s) { s.StartLoop(QStringLiteral("b.wav")); },
         nullptr,
         {QStringLiteral("StartLoop b.wav")}},
    };
    for (const TCase& c : cases) {
        TLoadedSoundBackend sound(TestModule);
        c.before(sound);
        sound.LoadOnFirstUse();
        if (c.after == nullptr && c.handedOver.isEmpty()) {
            sound.StopEffect(); // stopping is no use of sound
            // A load, had one started, would have ended long before this: the stand-in module loads in
            // milliseconds.
            const QDeadlineTimer quiet(300);
            while (!quiet.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_FALSE(sound.HasFinishedLoading()) << c.name;
            continue;
        }
        if (c.after != nullptr)
            c.after(sound);
        ASSERT_TRUE(WaitUntilLoaded(sound)) << c.name;
        EXPECT_TRUE(sound.IsPlaying()) << c.name;
        EXPECT_EQ(ModuleCalls(), c.handedOver) << c.name;
    }
}

// A missing module, a file that is no library and a library without the entry point leave the game silent:
// every call returns, nothing is remembered for ever, nothing breaks.
TEST(LoadedSoundBackend, ModulesThatDoNotLoadLeaveTheGameSilent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notALibrary = folder.filePath(QStringLiteral("libvorlund_sound_sdl.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x7f"
               "ELF but not really");
    file.close();
    const QString withoutEntry = QStringLiteral(VORLUND_LIBRARY_WITHOUT_SOUND_ENTRY);

    for (const QString& path : {folder.filePath(QStringLiteral("missing.so")), notALibrary, withoutEntry}) {
        TLoadedSoundBackend sound(path);
        sound.StartLoop(QStringLiteral("a.wav"));
        sound.StartLoading();
        ASSERT_TRUE(WaitUntilLoaded(sound)) << qPrintable(path);
        EXPECT_FALSE(sound.IsPlaying()) << qPrintable(path);
        sound.StartLoop(QStringLiteral("b.wav"));
        sound.PlayEffect(QStringLiteral("x.wav"));
        sound.StopEffect();
        sound.StopLoop();
    }
}

// The program may end while the module is still loading: the object waits for the worker and the late result
// is dropped.
TEST(LoadedSoundBackend, CanGoWhileTheModuleIsStillLoading)
{
    for (int i = 0; i < 20; ++i) {
        auto sound = std::make_unique<TLoadedSoundBackend>(TestModule);
        sound->StartLoop(QStringLiteral("a.wav"));
        sound->StartLoading();
        sound.reset();
        QCoreApplication::processEvents();
    }
}

// The program shuts the sound down before its application object goes, whether the module is loaded, still
// loading or not yet asked for: afterwards no back end is left and nothing loads any more.
TEST(LoadedSoundBackend, ShutdownLeavesNoBackEndWhateverTheLoadHasReached)
{
    for (const char* when : {"loaded", "loading", "never started"}) {
        TLoadedSoundBackend sound(TestModule);
        sound.StartLoop(QStringLiteral("a.wav"));
        if (QByteArray(when) != "never started")
            sound.StartLoading();
        if (QByteArray(when) == "loaded") {
            ASSERT_TRUE(WaitUntilLoaded(sound)) << when;
        }
        sound.Shutdown();
        EXPECT_FALSE(sound.IsPlaying()) << when;
        EXPECT_TRUE(sound.HasFinishedLoading()) << when;
        sound.StartLoading();
        QCoreApplication::processEvents(); // a result posted by the worker finds nothing to take
        EXPECT_FALSE(sound.IsPlaying()) << when;
        sound.PlayEffect(QStringLiteral("x.wav"));
        sound.StopLoop();
    }
}

// The game's own module loads and has the entry point the loader looks for.
TEST(LoadedSoundBackend, TheGamesModuleLoads)
{
    TLoadedSoundBackend sound(QStringLiteral(VORLUND_SOUND_MODULE));
    sound.StartLoading();
    ASSERT_TRUE(WaitUntilLoaded(sound));
    EXPECT_TRUE(sound.IsPlaying());
    sound.StartLoop(QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/fon1.wav"));
    sound.StopLoop();
}

} // namespace
} // namespace vorlund
