// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Qt's own texts in the game's windows read in Russian once the program has loaded Qt's translations.
#include "WindowTesting.h"

#include "ui/QtTranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTranslator>

namespace vorlund::window_testing {
namespace {

class QtTextsTest : public WindowTest {
protected:
    void SetUp() override
    {
        translations = InstallQtTranslations(*qApp);
        ASSERT_NE(translations, nullptr) << "qtbase_ru.qm not found in Qt's translations folder "
                                            "(Debian package qt6-translations-l10n)";
    }

    // The other tests of this program see Qt's texts as they were.
    void TearDown() override { translations.reset(); }

    std::unique_ptr<TQtTranslations> translations;
};

// The name field's right-click menu: every entry is Qt's Russian text, not its English one.
TEST_F(QtTextsTest, NameFieldContextMenuIsRussian)
{
    Open();
    std::unique_ptr<QMenu> menu(windows->NewGameDialog().Edit1->createStandardContextMenu());
    QStringList shown;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            shown << action->text().section(QLatin1Char('\t'), 0, 0);
    QStringList expected;
    for (const char* english : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
        const QString russian = translations->QtBase().translate("QLineEdit", english);
        ASSERT_FALSE(russian.isEmpty()) << "no Russian for QLineEdit's \"" << english << "\"";
        ASSERT_NE(russian, QLatin1String(english));
        expected << russian;
    }
    EXPECT_EQ(shown, expected);
}

// A message box's button, as the settings message shows it: «ОК», in Cyrillic letters (Qt's file has it in Latin
// ones).
TEST_F(QtTextsTest, MessageBoxButtonReadsOk)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vorlund"), QStringLiteral("text"), QMessageBox::Ok);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().remove(QLatin1Char('&')), QStringLiteral("\u041E\u041A")); // ОК
}

} // namespace
} // namespace vorlund::window_testing
