// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The composed messages of a match, the column letters and the rules column as one text.
#include "GameTexts.h"

#include "PlayerName.h"

namespace vorlund {
namespace {

// Only the Latin letters a-z are upper-cased; Cyrillic and everything else stays as typed.
QString UpperLatin(const QString& text)
{
    QString result = text;
    for (QChar& ch : result)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    return result;
}

QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + IsolatedName(name) + QLatin1Char('"');
}

} // namespace

QString TurnMessage(const QString& name)
{
    return TurnIntro + QuotedName(name);
}

QString WinnerMessage(const QString& name)
{
    return WinnerIntro + QuotedName(name);
}

QString OpeningMessage(const QString& name)
{
    return OpeningIntro + QuotedName(UpperLatin(name));
}

QString ResultMessage(bool vsComputer, int winner, const QString& winnerName)
{
    if (vsComputer)
        return winner == 1 ? PlayerWinsText.String() : PlayerLosesText.String();
    return WinnerMessage(winnerName);
}

QString ColumnLetter(int column)
{
    return column >= 1 && column <= BoardSize ? ColumnLetters[column - 1].String() : QString();
}

QString RulesColumnText()
{
    QString text;
    for (const TText& line : RulesLines) {
        const QString part = line.String().trimmed();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('-')))
            text += QLatin1Char(' ');
        else if (text.endsWith(QLatin1Char('-')))
            text.chop(1);
        text += part;
    }
    return text;
}

} // namespace vorlund
