// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The main window: two tabs, one per player, each with its drawing area, messages, buttons and sound options.
#pragma once

#include "computer/Targeting.h"
#include "match/Host.h"
#include "match/MatchState.h"
#include "settings/SettingsStorage.h"
#include "sound/SoundOptions.h"
#include "sound/SoundPlayer.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QEventLoop;
class QFrame;
class QLabel;
class QMessageBox;
class QPushButton;
class QTabWidget;
class QPainter;

namespace vorlund {

class TStretchedImage;
class TKeyboardPlay;

// A drawing area: shows its image at its logical size and reports presses and moves in image pixels.
class TBoardImage : public QWidget {
    Q_OBJECT
public:
    explicit TBoardImage(QWidget* parent);
    QImage Picture;
    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    // Drawn over the picture on screen, never into it: the keyboard cursor.
    std::function<void(QPainter& painter)> PaintOver;
    // Asked, before a paint, to make the picture again at the area's device pixel ratio when the picture has
    // another one (the window went to a screen of another scale, or the screen's scale changed).
    std::function<void(qreal devicePixelRatio)> OnPixelRatioChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// Drops mouse presses, double clicks and the wheel, application-wide, while it is engaged: the input a
// player makes while the game pauses or repaints in the middle of a move never reaches a handler. The keys that
// act as a click on a drawing area are dropped there as well, and already as they reach the window: Qt's bridge
// to the screen reader holds every key back until the reader has seen it and hands it on later, after the
// pause. Every other key stays.
class TMouseInputGate : public QObject {
    Q_OBJECT
public:
    explicit TMouseInputGate(QObject* parent = nullptr);
    // Engaged while at least one holder lives.
    class THold {
    public:
        explicit THold(TMouseInputGate& gate) : gate_(gate)
        {
            if (gate_.holds_++ == 0)
                gate_.FilterFirst();
        }
        ~THold() { --gate_.holds_; }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TMouseInputGate& gate_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the gate before every other application-wide filter (the one installed last is asked first).
    void FilterFirst();

    int holds_ = 0;
};

// Final, so that the DrawBoards its constructor calls (through FormCreate) is its own and no later override.
class TForm1 final : public QWidget, public IMatchHost {
    Q_OBJECT
public:
    // Reads and writes the match state `match`. appDir empty: the folder of the running executable. The sound
    // back end must outlive the window.
    TForm1(TMatchState& match, ISoundBackend& soundBackend, const QString& appDir = QString(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    TStretchedImage* Image1 = nullptr;
    QFrame* Panel0 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QCheckBox* CheckBoxSound1 = nullptr;
    QCheckBox* CheckBoxSound2 = nullptr;
    QCheckBox* CheckBoxSound1_1 = nullptr;
    QCheckBox* CheckBoxSound2_2 = nullptr;
    QLabel* LabelU1 = nullptr;
    QLabel* LabelU2 = nullptr;
    TBoardImage* ImageU1 = nullptr;
    TBoardImage* ImageU2 = nullptr;
    QLabel* LabelNP1 = nullptr;
    QLabel* LabelNP2 = nullptr;
    QPushButton* ButtonAR1 = nullptr;
    QPushButton* ButtonAR2 = nullptr;
    QPushButton* ButtonGT1 = nullptr;
    QPushButton* ButtonGT2 = nullptr;
    QLabel* LabelMsg1 = nullptr;
    QLabel* LabelMsg2 = nullptr;
    QPushButton* ButtonnewGame1 = nullptr;
    QPushButton* ButtonnewGame2 = nullptr;

    TSoundPlayer MediaPlayer1;
    TSoundOptionBoxes SoundBoxes;

    // Makes the dialogs Form2 and Form3 when a game needs one before they were made; set by their owner.
    std::function<void()> MakeDialogs;

    void FormCreate();

    // Handlers; each runs one step of the match flow and returns.
    void ButtonnewGame1Click();
    void ButtonAR1Click();
    void ButtonAR2Click();
    void ButtonGT1Click();
    void ButtonGT2Click();
    void ImageU1MouseDown(int x, int y);
    void ImageU2MouseDown(int x, int y);
    void ImageU1MouseMove(int x, int y);
    void ImageU2MouseMove(int x, int y);

    // The window as the match flow sees it.
    void DrawBoards() override;
    void SetMessageText(int player, const QString& text) override;
    void SetMessageColour(int player, TColour colour) override;
    void SetMessageVisible(int player, bool visible) override;
    void ShowPage(int pageIndex) override;
    bool Refresh() override;
    bool Pause(int milliseconds) override;
    void FlushMouseInput() override;
    void PlayEffect(TEffect effect) override;
    void Tell(const TMatchEvent& event) override;
    bool ShowNewGameDialog() override;
    void ShowGameOver(const QString& text, TColour colour) override;

    // Saves the sound options; only the first save of a run writes (the close button, the end of a session).
    void SaveOptions();
    // The stored options, which always know the options as the window shows them (TSettingsStorage::Remember):
    // the display going away saves them from whichever thread Qt tells it on.
    std::shared_ptr<TSettingsStorage> Settings() const { return storage_; }

    // The keyboard cursors of the two drawing areas.
    TKeyboardPlay& Keyboard() { return *keyboard_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildTab(int player);
    void CentrePanel0();
    void ApplyStoredOptions();
    // Tells the stored options what the window shows now.
    void RememberOptions();
    // Makes both drawing areas' pictures at this device pixel ratio and draws the boards into them.
    void MakePictures(qreal devicePixelRatio);
    // Runs a handler unless another one is running; the flow lets window messages run midway.
    void RunHandler(const std::function<void()>& handler);
    // Has the dialogs made if a game needs one before the program made them.
    void EnsureDialogs();
    QLabel* MessageLabel(int player) const;

    TMatchState& match_;
    QString appDir_;
    std::shared_ptr<TSettingsStorage> storage_;
    TMouseInputGate* mouseGate_ = nullptr;
    TKeyboardPlay* keyboard_ = nullptr;
    QEventLoop* pauseLoop_ = nullptr;
    bool shown_ = false;
    bool handlerRunning_ = false;
    bool closing_ = false;
};

} // namespace vorlund
