// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Bold text keeps its strokes: every letter, digit and punctuation mark the game can show, drawn in the game's
// bold Tahoma, has no vertical stem thinner than the regular face gives it at the same size.
#include "ui/render/BoardFonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace vorlund {
namespace {

// Cyrillic and Latin letters in both cases, the digits, and the punctuation of the game's texts and of the
// quotes around a name.
QString ShownCharacters()
{
    QString characters;
    for (char16_t c = u'А'; c <= u'я'; ++c)
        characters += QChar(c);
    characters += QStringLiteral("Ёё");
    for (char c = 'A'; c <= 'Z'; ++c) {
        characters += QLatin1Char(c);
        characters += QLatin1Char(static_cast<char>(c - 'A' + 'a'));
    }
    characters += QStringLiteral("0123456789!\"(),-.:");
    return characters;
}

// The narrowest horizontal run of ink across the glyph's middle rows (the middle 30 % of its inked height), in
// pixels; nothing when no ink crosses those rows. Ink is a pixel at least half covered.
std::optional<int> NarrowestMiddleRun(const QFont& font, QChar character)
{
    const int size = font.pixelSize() * 2;
    QImage image(size, size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(character));
    }
    const auto ink = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (ink(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    if (top < 0)
        return std::nullopt;
    const int height = bottom - top + 1;
    const int first = top + height * 35 / 100;
    const int last = std::max(first, top + height * 65 / 100);
    int narrowest = INT_MAX;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < size;) {
            if (!ink(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size && ink(x, y))
                ++x;
            narrowest = std::min(narrowest, x - start);
        }
    }
    return narrowest == INT_MAX ? std::nullopt : std::optional<int>(narrowest);
}

TEST(BoldStems, NoBoldStemIsThinnerThanTheRegularOne)
{
    if (!EnsureTahoma())
        GTEST_SKIP() << "Tahoma is not installed (Debian package fonts-wine)";
    for (const int pixels : {15, 20, 30, 47}) {
        QFont regular(QStringLiteral("Tahoma"));
        regular.setPixelSize(pixels);
        QFont bold = regular;
        bold.setBold(true);
        ASSERT_EQ(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QString thinned;
        for (const QChar character : ShownCharacters()) {
            const std::optional<int> regularRun = NarrowestMiddleRun(regular, character);
            const std::optional<int> boldRun = NarrowestMiddleRun(bold, character);
            if (!regularRun)
                continue;
            if (!boldRun || *boldRun < *regularRun) {
                thinned += character;
                ADD_FAILURE() << "\"" << QString(character).toStdString() << "\" at " << pixels << " px: bold stem "
                              << boldRun.value_or(0) << " px, regular " << *regularRun << " px";
            }
        }
        EXPECT_TRUE(thinned.isEmpty()) << pixels << " px: " << thinned.toStdString();
    }
}

} // namespace
} // namespace vorlund
