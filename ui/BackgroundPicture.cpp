// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Loading of the background picture: the built-in texture, the JPEG checks and the preload.
#include "ui/BackgroundPicture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <future>
#include <utility>

// Qt's resource initialiser must be named outside any namespace.
static void InitBackgroundResourcesOnce()
{
    Q_INIT_RESOURCE(background);
}

namespace vorlund {

namespace {

constexpr char BuiltInPicturePath[] = ":/vorlund/water.jpg";

bool FitsPictureLimits(QSize size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide
           && static_cast<qint64>(size.width()) * size.height() * 4 <= MaxPictureDecodedBytes;
}

} // namespace

void InitBackgroundResources()
{
    static const bool done = [] {
        InitBackgroundResourcesOnce();
        return true;
    }();
    (void)done;
}

QImage BuiltInBackgroundPicture()
{
    static const QImage picture = [] {
        InitBackgroundResources();
        QImage image = ReadJpegPicture(QString::fromLatin1(BuiltInPicturePath));
        if (image.isNull()) {
            // Only a broken build lacks the resource; plain water-blue keeps every window presentable.
            image = QImage(33, 32, QImage::Format_RGB32);
            image.fill(QColor(0x2a, 0x6c, 0xb0));
        }
        return image;
    }();
    return picture;
}

bool IsCompleteJpeg(const QByteArray& data)
{
    const qsizetype n = data.size();
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (n < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;

    qsizetype pos = 2;
    bool sawScan = false;
    for (;;) {
        if (pos >= n || byte(pos) != 0xFF)
            return false;
        while (pos < n && byte(pos) == 0xFF) // fill bytes may precede a marker
            ++pos;
        if (pos >= n)
            return false;
        const unsigned marker = byte(pos++);
        if (marker == 0xD9) // end of image
            return sawScan;
        if (marker == 0x00 || marker == 0xD8)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // markers without a length
            continue;

        if (pos + 2 > n)
            return false;
        const qsizetype length = (static_cast<qsizetype>(byte(pos)) << 8) | byte(pos + 1);
        if (length < 2 || pos + length > n)
            return false;
        pos += length;
        if (marker != 0xDA) // not a start of scan
            continue;

        sawScan = true;
        // The scan's coded data runs to the next marker; 0xFF 0x00 is an escaped data byte and the restart
        // markers belong to the data.
        for (;;) {
            if (pos + 1 >= n)
                return false;
            if (byte(pos) != 0xFF) {
                ++pos;
                continue;
            }
            const unsigned next = byte(pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                pos += 2;
            else if (next == 0xFF)
                ++pos;
            else
                break;
        }
    }
}

QImage ReadJpegPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPictureFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.read(MaxPictureFileBytes + 1);
    if (data.size() > MaxPictureFileBytes || !IsCompleteJpeg(data))
        return {};

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    // The header alone says how big the picture is; refuse before anything is allocated for it.
    const QSize size = reader.size();
    if (!FitsPictureLimits(size))
        return {};

    QImage picture;
    if (!reader.read(&picture) || picture.size() != size)
        return {};
    return picture;
}

QImage LoadBackgroundPicture(const QString& appDir)
{
    const QImage picture = ReadJpegPicture(appDir + QLatin1String(BackgroundPictureName));
    return picture.isNull() ? BuiltInBackgroundPicture() : picture;
}

namespace {

// A picture decoded ahead, with the file it was decoded from; used from the GUI thread only.
struct TPreloadedPicture {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    std::future<QImage> pending;
};

TPreloadedPicture& PreloadedPicture()
{
    static TPreloadedPicture preloaded;
    return preloaded;
}

} // namespace

void PreloadBackgroundPicture(const QString& appDir)
{
    const QString path = appDir + QLatin1String(BackgroundPictureName);
    const QFileInfo info(path);
    PreloadedPicture() = info.isFile()
                             ? TPreloadedPicture{path, info.size(), info.lastModified(),
                                                 std::async(std::launch::async, LoadBackgroundPicture, appDir)}
                             : TPreloadedPicture{};
}

QImage ReadBackgroundPicture(const QString& appDir)
{
    const QString path = appDir + QLatin1String(BackgroundPictureName);
    const QFileInfo info(path);
    TPreloadedPicture preloaded = std::exchange(PreloadedPicture(), TPreloadedPicture{});
    if (preloaded.pending.valid()) {
        // Taken (or waited for) either way, so that no worker outlives its use.
        QImage picture = preloaded.pending.get();
        if (preloaded.path == path && preloaded.size == info.size() && preloaded.modified == info.lastModified())
            return picture;
    }
    return LoadBackgroundPicture(appDir);
}

} // namespace vorlund
