// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Loading Qt's Russian translations.
#include "ui/QtTranslations.h"

#include "match/GameTexts.h"
#include "ui/SessionEnd.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace vorlund {
namespace {

// The texts of Qt's that its Russian file leaves as they are; asked before that file.
class TAmendments : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The standard buttons' texts: message boxes and button boxes.
        if (std::strcmp(context, "QPlatformTheme") == 0 && std::strcmp(sourceText, "OK") == 0)
            return OkCaption;
        return {};
    }
};

} // namespace

TQtTranslations::TQtTranslations(std::unique_ptr<QTranslator> qtBase)
    : qtBase_(std::move(qtBase)), amendments_(std::make_unique<TAmendments>())
{
    QCoreApplication::installTranslator(qtBase_.get());
    QCoreApplication::installTranslator(amendments_.get());
}

TQtTranslations::~TQtTranslations()
{
    QCoreApplication::removeTranslator(amendments_.get());
    QCoreApplication::removeTranslator(qtBase_.get());
}

std::unique_ptr<TQtTranslations> InstallQtTranslations(QCoreApplication& /*application*/)
{
    auto qtBase = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qtBase->load(QStringLiteral("qtbase_ru"), folder)) {
        qCInfo(WindowLog, "Qt's own texts stay in English: no qtbase_ru.qm in %s", qUtf8Printable(folder));
        return nullptr;
    }
    return std::make_unique<TQtTranslations>(std::move(qtBase));
}

} // namespace vorlund
