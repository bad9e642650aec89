// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a WAV file's header says it will cost once decoded, and the files it refuses to price.
#include "sound/WavCost.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

constexpr int Rate = 44100;
constexpr int FrameBytes = 4;

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* id, const QByteArray& payload, quint32 declared)
{
    QByteArray chunk = QByteArray(id, 4) + Le32(declared) + payload;
    return payload.size() % 2 != 0 ? chunk + '\0' : chunk;
}

QByteArray Format(quint16 channels, quint32 rate, quint16 bits)
{
    const QByteArray payload = Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8)
                               + Le16(static_cast<quint16>(channels * bits / 8)) + Le16(bits);
    return Chunk("fmt ", payload, static_cast<quint32>(payload.size()));
}

QByteArray Riff(const QByteArray& chunks)
{
    return "RIFF" + Le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

// The cost is the larger of the data and the data decoded to 44.1 kHz 16-bit stereo; the data counted is what
// the file holds, however much its header declares.
TEST(WavCost, PricesTheDataDecodedForTheDevice)
{
    struct TCase {
        const char* name;
        QByteArray file;
        qint64 cost;
    };
    const QByteArray second8k(8000, '\x80');
    const TCase cases[] = {
        {"device format", Riff(Format(2, 44100, 16) + Chunk("data", QByteArray(4000, '\0'), 4000)), 4000},
        {"8 kHz 8-bit mono grows 22-fold", Riff(Format(1, 8000, 8) + Chunk("data", second8k, 8000)), 44100 * 4},
        {"other chunks first, odd-sized",
         Riff(Chunk("LIST", "abc", 3) + Format(1, 8000, 8) + Chunk("data", second8k, 8000)), 44100 * 4},
        {"96 kHz 32-bit 8 channels: the data itself",
         Riff(Format(8, 96000, 32) + Chunk("data", QByteArray(3200, '\0'), 3200)), 3200},
        {"declared larger than the file", Riff(Format(2, 44100, 16) + Chunk("data", QByteArray(400, '\0'), 400000000)),
         400},
        {"4-bit packed samples", Riff(Format(1, 44100, 4) + Chunk("data", QByteArray(100, '\0'), 100)), 200 * 4},
        {"not RIFF", "OggS" + QByteArray(100, '\0'), -1},
        {"RIFF but not WAVE", "RIFF" + Le32(4) + "AVI ", -1},
        {"no data chunk", Riff(Format(2, 44100, 16)), -1},
        {"no format chunk", Riff(Chunk("data", QByteArray(400, '\0'), 400)), -1},
        {"zero rate", Riff(Format(2, 0, 16) + Chunk("data", QByteArray(400, '\0'), 400)), -1},
        {"zero bits", Riff(Format(2, 44100, 0) + Chunk("data", QByteArray(400, '\0'), 400)), -1},
        {"short format", Riff(Chunk("fmt ", QByteArray(8, '\1'), 8) + Chunk("data", QByteArray(400, '\0'), 400)), -1},
        {"empty", QByteArray(), -1},
    };
    for (const TCase& c : cases) {
        QByteArray bytes = c.file;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(WavMemoryCost(buffer, Rate, FrameBytes), c.cost) << c.name;
    }
}

// The sea file that froze the window: 100 MB of 8 kHz 8-bit sound would take over a gigabyte; the game's own
// files stay far within the limit.
TEST(WavCost, TheLimitKeepsOutAHugeSeaFileButNotTheGamesOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile huge(folder.filePath(QStringLiteral("fon1.wav")));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    constexpr quint32 DataBytes = 100'000'000;
    huge.write(Riff(Format(1, 8000, 8) + Chunk("data", {}, DataBytes)));
    ASSERT_TRUE(huge.resize(huge.size() + DataBytes)); // sparse: costs no disk
    EXPECT_GT(WavMemoryCost(huge, Rate, FrameBytes), 1'000'000'000);
    EXPECT_GT(WavMemoryCost(huge, Rate, FrameBytes), MaxSoundDecodedBytes);

    for (const char* name : {"fon1.wav", "set.wav", "mimo.wav", "popal.wav", "potopil.wav"}) {
        QFile own(QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/") + QLatin1String(name));
        ASSERT_TRUE(own.open(QIODevice::ReadOnly)) << name;
        const qint64 cost = WavMemoryCost(own, Rate, FrameBytes);
        EXPECT_GT(cost, 0) << name;
        EXPECT_LT(cost, MaxSoundDecodedBytes / 16) << name;
    }
}

} // namespace
} // namespace vorlund
