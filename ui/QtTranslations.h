// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Qt's own texts in Russian, as the rest of the game.
#pragma once

#include <memory>

class QCoreApplication;
class QTranslator;

namespace vorlund {

// Qt's Russian translations, installed on the application while this lives; it must go before the application does
// (Qt can remove a translator only while its application object stands).
class TQtTranslations {
public:
    explicit TQtTranslations(std::unique_ptr<QTranslator> qtBase);
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    // Qt's own Russian texts, as read from qtbase_ru.
    const QTranslator& QtBase() const { return *qtBase_; }

private:
    std::unique_ptr<QTranslator> qtBase_;
    std::unique_ptr<QTranslator> amendments_;
};

// Installs Qt's Russian translations (qtbase_ru from Qt's translations folder, Debian's qt6-translations-l10n)
// on the application, whatever the system's locale: the context menus of the edit boxes, the message boxes'
// buttons and Qt's accessible names read in Russian. Qt's file leaves the message boxes' "OK" in Latin letters;
// it reads «ОК», as on every Russian desktop. Returns the translations, to be destroyed before the application, or
// nullptr when the file is missing or unreadable: Qt's texts then stay English and the game runs as before.
std::unique_ptr<TQtTranslations> InstallQtTranslations(QCoreApplication& application);

} // namespace vorlund
