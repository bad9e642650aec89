// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Qt's messages in the game: which are written out, with logging rules and without, and what becomes of those
// sent while the window system opens.
#include "ui/Messages.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vorlund {
namespace {

// Feeds tables of message types, categories and wordings to IsMessageShown and IsDisplayLoss, then
// drives a TOpeningMessages buffer through its life. The buffer tests hand it Record as the
// function that writes messages out, and Record appends to the vector Written, which the fixture
// empties before each test. They pass two messages to Keep, call Opened with whether rules are
// given, and look at Written before and after.
struct TShownCase {
    const char* name;
    QtMsgType type;
    const char* category;
    bool rulesGiven;
    bool shown;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const TShownCase& shownCase)
{
    return out << shownCase.name;
}

class MessageShown : public ::testing::TestWithParam<TShownCase> {};

TEST_P(MessageShown, FollowsTheCategoryAndTheRules)
{
    const TShownCase& shownCase = GetParam();
    EXPECT_EQ(IsMessageShown(shownCase.type, shownCase.category, shownCase.rulesGiven), shownCase.shown);
}

// Without rules the type decides here, not the category: a critical message with a null category
// stays hidden, while a fatal one under "qt.qpa.plugin" is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageShown,
    ::testing::Values(TShownCase{"TheGamesOwnWithoutRules", QtInfoMsg, "vorlund.settings", false, false},
                      TShownCase{"TheGamesOwnDebugWithoutRules", QtDebugMsg, "vorlund.sound", false, false},
                      TShownCase{"TheGamesOwnWithRules", QtInfoMsg, "vorlund.settings", true, true},
                      TShownCase{"QtsOwnWithoutRules", QtWarningMsg, "qt.qpa.xcb", false, false},
                      TShownCase{"ALibrarysNoteWithoutRules", QtWarningMsg, "default", false, false},
                      TShownCase{"NoCategoryWithoutRules", QtCriticalMsg, nullptr, false, false},
                      TShownCase{"ANameThatOnlyBeginsLikeTheGamesWithoutRules", QtInfoMsg, "vorlunder", false, false},
                      TShownCase{"QtsOwnWithRules", QtWarningMsg, "qt.qpa.xcb", true, true},
                      TShownCase{"AFatalErrorWithoutRules", QtFatalMsg, "qt.qpa.plugin", false, true}),
    TCaseName{});

TEST(DisplayLoss, IsToldByQtsLastMessagesBeforeItEndsTheProgram)
{
    // As Qt 6.4's xcb and Wayland plug-ins word them.
    for (const char* loss :
         {"The X11 connection broke: I/O error (code 1)", "The X11 connection broke (error 1). Did the X11 server die?",
          "The Wayland connection broke. Did the Wayland compositor die?",
          "The Wayland connection experienced a fatal error: Protocol error"})
        EXPECT_TRUE(IsDisplayLoss(QString::fromLatin1(loss))) << loss;
    // The second text holds the words of a real loss, but behind a prefix and with a small "the",
    // so finding "X11 connection broke" somewhere in a message must not be enough.
    for (const char* other : {"could not connect to display :9", "vorlund.window: the X11 connection broke", ""})
        EXPECT_FALSE(IsDisplayLoss(QString::fromLatin1(other))) << other;
}

// Keeps its own copy of the category, as the context holds only a pointer. The defaulted
// comparison lets whole vectors be compared, so order and number count too.
struct TWritten {
    QtMsgType type;
    std::string category;
    QString text;
    bool operator==(const TWritten&) const = default;
};

std::vector<TWritten> Written;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A std::string must not be built from a null pointer, so a missing category is recorded as an
    // empty one.
    Written.push_back({type, context.category != nullptr ? context.category : "", message});
}

class OpeningMessages : public ::testing::Test {
protected:
    // Written is a global and outlives the fixture, so entries of an earlier test would otherwise
    // be counted here.
    void SetUp() override { Written.clear(); }

    // As Qt sends them while it opens the window system.
    void SendOpeningMessages()
    {
        // True from Keep means the buffer has taken the message.
        EXPECT_TRUE(opening.Keep(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, "qt.qpa.xcb"),
                                 QStringLiteral("XKeyboard extension not present")));
        EXPECT_TRUE(opening.Keep(QtInfoMsg, QMessageLogContext(nullptr, 0, nullptr, "qt.qpa.fonts"),
                                 QStringLiteral("no fonts found")));
    }

    TOpeningMessages opening{Record};
};

TEST_F(OpeningMessages, AreWrittenOutInOrderOnceTheWindowSystemIsOpenWhenRulesAreGiven)
{
    SendOpeningMessages();
    EXPECT_TRUE(Written.empty()) << "nothing is written while the window system opens";
    opening.Opened(true);
    const std::vector<TWritten> expected{
        {QtWarningMsg, "qt.qpa.xcb", QStringLiteral("XKeyboard extension not present")},
        {QtInfoMsg, "qt.qpa.fonts", QStringLiteral("no fonts found")},
    };
    EXPECT_EQ(Written, expected);
}

TEST_F(OpeningMessages, AreDroppedWithoutRulesAndNothingIsKeptOnceOpen)
{
    SendOpeningMessages();
    opening.Opened(false);
    EXPECT_TRUE(Written.empty());
    // After Opened, Keep returns false and leaves the message to its caller, so Record is not
    // called either.
    EXPECT_FALSE(opening.Keep(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, "qt.qpa.xcb"),
                              QStringLiteral("after the start")));
    EXPECT_TRUE(Written.empty()) << "a message after the start is the handler's to filter, not the buffer's";
}

} // namespace
} // namespace vorlund
