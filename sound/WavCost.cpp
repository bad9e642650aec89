// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reads the RIFF chunk headers of a WAV file to tell what decoding it would cost.
#include "sound/WavCost.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace vorlund {

namespace {

// A real WAV file has a handful of chunks; a file of thousands is not worth walking.
constexpr int MaxChunks = 1000;

struct TChunkHeader {
    char id[4];
    quint32 size;
};

bool ReadChunkHeader(QIODevice& file, TChunkHeader& header)
{
    char raw[8];
    if (file.read(raw, 8) != 8)
        return false;
    std::copy_n(raw, 4, header.id);
    header.size = qFromLittleEndian<quint32>(raw + 4);
    return true;
}

bool Is(const char (&id)[4], const char* name)
{
    return std::equal(id, id + 4, name);
}

} // namespace

qint64 WavMemoryCost(QIODevice& file, int deviceRate, int deviceFrameBytes)
{
    if (!file.seek(0))
        return -1;
    char riff[12];
    if (file.read(riff, 12) != 12 || !std::equal(riff, riff + 4, "RIFF") || !std::equal(riff + 8, riff + 12, "WAVE"))
        return -1;
    quint32 channels = 0, rate = 0, bits = 0;
    qint64 dataBytes = -1;
    TChunkHeader chunk{};
    for (int count = 0; count < MaxChunks && (channels == 0 || dataBytes < 0) && ReadChunkHeader(file, chunk);
         ++count) {
        const qint64 start = file.pos();
        if (Is(chunk.id, "fmt ")) {
            char format[16];
            if (chunk.size < 16 || file.read(format, 16) != 16)
                return -1;
            channels = qFromLittleEndian<quint16>(format + 2);
            rate = qFromLittleEndian<quint32>(format + 4);
            bits = qFromLittleEndian<quint16>(format + 14);
            if (channels == 0 || rate == 0 || bits == 0)
                return -1;
        } else if (Is(chunk.id, "data")) {
            dataBytes = std::min<qint64>(chunk.size, file.size() - start);
        }
        if (!file.seek(start + chunk.size + (chunk.size & 1))) // chunks are padded to an even size
            break;
    }
    if (channels == 0 || dataBytes < 0)
        return -1;
    const qint64 frames = dataBytes * 8 / (qint64(channels) * bits);
    const qint64 decodedFrames = (frames * deviceRate + rate - 1) / rate;
    return std::max(dataBytes, decodedFrames * deviceFrameBytes);
}

} // namespace vorlund
