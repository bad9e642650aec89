// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a typed player name keeps, and how a name is set into a message.
#include "match/PlayerName.h"

namespace vorlund {

QString TypedPlayerName(const QString& typed)
{
    QString name;
    name.reserve(typed.size());
    for (const QChar ch : typed) {
        if (ch.category() != QChar::Other_Control && ch != QChar(0x2028) && ch != QChar(0x2029))
            name.append(ch);
    }
    return name;
}

QString IsolatedName(const QString& name)
{
    return QChar(0x2068) + name + QChar(0x2069);
}

QString SpokenText(QString message)
{
    return message.remove(QChar(0x2068)).remove(QChar(0x2069)).remove(QLatin1Char('"'));
}

} // namespace vorlund
