// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Program folders whose Sys/fon.jpg is missing, broken or good, and the JPEG streams to put there.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vorlund::dialog_testing {

// A throw-away program folder; AppDir() ends with the separator, as the match state's AppDir does.
class TAppFolder {
public:
    QString AppDir() const { return dir_.path() + QLatin1Char('/'); }

    void WritePicture(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Sys")));
        QFile file(AppDir() + QStringLiteral("Sys/fon.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    QTemporaryDir dir_;
};

// The game's own background picture (1100 x 700) from the source tree.
inline QByteArray RealPictureBytes()
{
    QFile file(QStringLiteral(VORLUND_SOURCE_DIR "/assets/Sys/fon.jpg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "missing assets/Sys/fon.jpg";
    return file.readAll();
}

inline QByteArray JpegBytes(QSize size, QColor colour, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The same stream with its frame header claiming another size; the coded data stays as it was.
inline QByteArray WithClaimedSize(QByteArray jpeg, int width, int height)
{
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[pos]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[pos + 1]);
        const qsizetype length =
            (static_cast<unsigned char>(jpeg[pos + 2]) << 8) | static_cast<unsigned char>(jpeg[pos + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[pos + 5] = static_cast<char>(height >> 8);
            jpeg[pos + 6] = static_cast<char>(height & 0xFF);
            jpeg[pos + 7] = static_cast<char>(width >> 8);
            jpeg[pos + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
        pos += 2 + length;
    }
    ADD_FAILURE() << "no frame header found";
    return jpeg;
}

inline QByteArray RandomBytes(int count)
{
    QRandomGenerator generator(20240607);
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// One start-up situation of the background file.
struct TPictureCase {
    const char* name;
    QByteArray (*bytes)(); // nullptr: there is no Sys folder at all
    QSize expectedSize;    // invalid: the built-in picture must be shown
};

inline void PrintTo(const TPictureCase& pictureCase, std::ostream* os)
{
    *os << pictureCase.name;
}

inline std::vector<TPictureCase> PictureCases()
{
    const QSize builtIn;
    return {
        {"NoSysFolder", nullptr, builtIn},
        {"EmptyFile", [] { return QByteArray(); }, builtIn},
        {"RandomBytes", [] { return RandomBytes(4096); }, builtIn},
        {"FirstHalfOfRealPicture",
         [] {
             const QByteArray real = RealPictureBytes();
             return real.left(real.size() / 2);
         },
         builtIn},
        // Over the program's limit but within Qt's own: only the program's check keeps this out.
        {"HeaderClaims5000x5000",
         [] {
             return WithClaimedSize(JpegBytes({16, 16}, Qt::blue), 5000, 5000);
         },
         builtIn},
        {"HeaderClaims65000x65000",
         [] {
             return WithClaimedSize(JpegBytes({16, 16}, Qt::blue), 65000, 65000);
         },
         builtIn},
        {"RealPicture", [] { return RealPictureBytes(); }, QSize(1100, 700)},
        {"RealPictureWithJunkAfterTheEnd", [] { return RealPictureBytes() + QByteArray("junk"); }, QSize(1100, 700)},
        {"ProgressiveJpeg",
         [] {
             return JpegBytes({40, 30}, Qt::cyan, true);
         },
         QSize(40, 30)},
    };
}

} // namespace vorlund::dialog_testing
