// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// A host that records what the match flow asks of the window, with pauses that return at once.
#pragma once

#include "match/Host.h"
#include "match/MatchState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlund::testing {

inline std::string ColourName(TColour colour)
{
    switch (colour) {
    case ColourRed:
        return "red";
    case ColourBlue:
        return "blue";
    case ColourGreen:
        return "green";
    default:
        return "other";
    }
}

struct TLabelState {
    QString Text;
    TColour Colour = ColourRed;
    bool Visible = false;
};

class TRecordingHost : public IMatchHost {
public:
    explicit TRecordingHost(TMatchState& match) : match_(match) {}

    // Every call, as one line: "draw", "text1 ...", "colour2 green", "visible1 1", "page 0", "refresh",
    // "pause 700", "flush", "effect Sys/mimo.wav", "gameover blue ВЫ ПОБЕДИЛИ!", "newgame".
    std::vector<std::string> Log;
    // The events the flow reported, in order (kept apart from the log of calls).
    std::vector<TMatchEvent> Events;
    TLabelState Label[3];
    int Page = 0;
    // What the new-game dialog does when shown: write mode and names and return true, or return false.
    std::function<bool(TMatchState&)> NewGameDialog = [](TMatchState& match) {
        match.VsComputer = true;
        match.PlayerName1 = QStringLiteral("Игрок");
        match.PlayerName2 = QStringLiteral("Компьютер");
        return true;
    };
    // Called at every refresh and pause, where the real window runs pending messages.
    std::function<void()> OnMessagesRun;
    // Refresh and Pause report a closing window from this call on (0: never).
    int CloseAtCall = 0;
    int GameOverCount = 0;

    void DrawBoards() override { Log.push_back("draw"); }
    void SetMessageText(int player, const QString& text) override
    {
        Label[player].Text = text;
        Log.push_back("text" + std::to_string(player) + " " + text.toStdString());
    }
    void SetMessageColour(int player, TColour colour) override
    {
        Label[player].Colour = colour;
        Log.push_back("colour" + std::to_string(player) + " " + ColourName(colour));
    }
    void SetMessageVisible(int player, bool visible) override
    {
        Label[player].Visible = visible;
        Log.push_back("visible" + std::to_string(player) + " " + (visible ? "1" : "0"));
    }
    void ShowPage(int pageIndex) override
    {
        Page = pageIndex;
        Log.push_back("page " + std::to_string(pageIndex));
    }
    bool Refresh() override
    {
        Log.push_back("refresh");
        return RunMessages();
    }
    bool Pause(int milliseconds) override
    {
        Log.push_back("pause " + std::to_string(milliseconds));
        return RunMessages();
    }
    void FlushMouseInput() override { Log.push_back("flush"); }
    void PlayEffect(TEffect effect) override { Log.push_back("effect " + EffectFile(effect).toStdString()); }
    void Tell(const TMatchEvent& event) override { Events.push_back(event); }
    bool ShowNewGameDialog() override
    {
        Log.push_back("newgame");
        return NewGameDialog(match_);
    }
    void ShowGameOver(const QString& text, TColour colour) override
    {
        ++GameOverCount;
        Log.push_back("gameover " + ColourName(colour) + " " + text.toStdString());
    }

    // Lines of the log that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Log)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

private:
    bool RunMessages()
    {
        ++calls_;
        if (CloseAtCall != 0 && calls_ >= CloseAtCall)
            return false;
        if (OnMessagesRun)
            OnMessagesRun();
        return true;
    }

    TMatchState& match_;
    int calls_ = 0;
};

// Asserts that the expected lines occur in the log in this order (other lines may lie between).
inline ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& log,
                                                const std::vector<std::string>& expected)
{
    std::size_t next = 0;
    for (const std::string& line : log)
        if (next < expected.size() && line == expected[next])
            ++next;
    if (next == expected.size())
        return ::testing::AssertionSuccess();
    std::string dump;
    for (const std::string& line : log)
        dump += "  " + line + "\n";
    return ::testing::AssertionFailure() << "missing in order: \"" << expected[next] << "\"\nlog:\n" << dump;
}

} // namespace vorlund::testing
