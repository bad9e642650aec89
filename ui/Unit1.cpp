// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The main window: its controls, its creation, the match handlers and the window side of the match flow.
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "match/GameTexts.h"
#include "match/MatchFlow.h"
#include "platform/UserFolders.h"
#include "ui/BackgroundPicture.h"
#include "ui/FormFonts.h"
#include "ui/FormLayout.h"
#include "ui/StretchedImage.h"
#include "ui/access/BoardAccessible.h"
#include "ui/access/KeyboardPlay.h"
#include "ui/access/ReaderTexts.h"
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"
#include "ui/render/WindowState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace vorlund {

namespace {

constexpr QSize ClientSize{1082, 655};
constexpr QRect Panel0Design{24, 25, 1033, 609};

QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty())
        return platform::ExecutableFolder();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Tab captions treat "&" as a shortcut mark; a player's name is shown exactly as typed.
QString TabCaption(const QString& name)
{
    QString caption = name;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QFont Tahoma(int pixelSize, bool bold)
{
    return PixelFont(QStringLiteral("Tahoma"), pixelSize, bold);
}

void MakeWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(font);
    // A label never takes a click from the controls around it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setFont(Tahoma(17, true));
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, QRect geometry)
{
    auto* box = new QCheckBox(text, parent);
    box->setGeometry(geometry);
    box->setFont(Tahoma(15, true));
    box->setChecked(true);
    return box;
}

Qt::CursorShape CursorShapeOf(TGridCursor cursor)
{
    switch (cursor) {
    case TGridCursor::Hand:
        return Qt::PointingHandCursor;
    case TGridCursor::Cross:
        return Qt::CrossCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TBoardImage::TBoardImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (OnPixelRatioChange && Picture.devicePixelRatio() != ratio)
        OnPixelRatioChange(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Picture);
    if (PaintOver)
        PaintOver(painter);
}

void TBoardImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(qFloor(event->position().x()), qFloor(event->position().y()));
}

// The second press of a double click is a press like any other.
void TBoardImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TBoardImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(qFloor(event->position().x()), qFloor(event->position().y()));
}

TMouseInputGate::TMouseInputGate(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TMouseInputGate::eventFilter(QObject* watched, QEvent* event)
{
    if (holds_ > 0) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        case QEvent::KeyPress:
            // At the drawing area, or at the window while a drawing area has its focus.
            if (IsActivationKey(static_cast<QKeyEvent*>(event))
                && (qobject_cast<TBoardImage*>(watched) != nullptr
                    || (watched->isWindowType() && qobject_cast<TBoardImage*>(QApplication::focusWidget()) != nullptr)))
                return true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TMouseInputGate::FilterFirst()
{
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

TForm1::TForm1(TMatchState& match, ISoundBackend& soundBackend, const QString& appDir, QWidget* parent)
    : QWidget(parent), MediaPlayer1(soundBackend, WithSeparator(appDir)), SoundBoxes(MediaPlayer1), match_(match),
      appDir_(WithSeparator(appDir)), mouseGate_(new TMouseInputGate(this))
{
    // Before any control exists: Qt keeps the first accessible interface it makes for a widget.
    TBoardAccessModel::InstallFactory();
    // The stored options are read before the window's own creation and applied when it is first shown. A file
    // beside the game gives the starting values when the per-user one is written instead and does not exist yet.
    storage_ =
        std::make_shared<TSettingsStorage>(ChooseSettingsFile(appDir_), appDir_ + QLatin1String(SettingsFileName));
    storage_->Load();
    BuildControls();
    keyboard_ = new TKeyboardPlay(*this, match_,
                                  TPlayWidgets{PageControl1,
                                               {ImageU1, ImageU2},
                                               {Panel1, Panel2},
                                               {CheckBoxSound2, CheckBoxSound2_2},
                                               ButtonnewGame1,
                                               [this](int player, int x, int y) {
                                                   player == 1 ? ImageU1MouseDown(x, y) : ImageU2MouseDown(x, y);
                                               },
                                               [this] { ButtonnewGame1Click(); }});
    ImageU1->PaintOver = [this](QPainter& painter) { keyboard_->PaintCursor(1, painter); };
    ImageU2->PaintOver = [this](QPainter& painter) { keyboard_->PaintCursor(2, painter); };
    FormCreate();
}

TForm1::~TForm1()
{
    SaveOptions();
}

void TForm1::BuildControls()
{
    setWindowTitle(MainWindowTitle);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
    resize(ClientSize);
    setMinimumSize(1, 1);
    CentreOnScreen(this);

    Image1 = new TStretchedImage(this);

    Panel0 = MakeRaisedPanel(this, Qt::white, Panel0Design);
    Image1->SetCoveredBy(Panel0);

    PageControl1 = new QTabWidget(Panel0);
    PageControl1->setGeometry(1, 1, Panel0Design.width() - 2, Panel0Design.height() - 2);
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->tabBar()->setFont(Tahoma(15, true));
    PageControl1->tabBar()->setExpanding(false);
    PageControl1->setDocumentMode(false);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, StartupName1);
    PageControl1->addTab(TabSheet2, StartupName2);
    BuildTab(1);
    BuildTab(2);
    // An accessible press selects any tab, hidden or not: a hidden page selected so is put away at once.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && !PageControl1->isTabVisible(index))
            PageControl1->setCurrentIndex(PageOfPlayer1);
    });

    const auto bindBox = [this](QCheckBox* widget, TSoundBox box) {
        connect(widget, &QCheckBox::toggled, this, [this, box](bool checked) {
            SoundBoxes.SetChecked(box, checked);
            RememberOptions();
        });
    };
    bindBox(CheckBoxSound1, TSoundBox::CheckBoxSound1);
    bindBox(CheckBoxSound2, TSoundBox::CheckBoxSound2);
    bindBox(CheckBoxSound1_1, TSoundBox::CheckBoxSound1_1);
    bindBox(CheckBoxSound2_2, TSoundBox::CheckBoxSound2_2);
    SoundBoxes.SetView([this](TSoundBox box, bool checked) {
        QCheckBox* widgets[] = {CheckBoxSound1, CheckBoxSound2, CheckBoxSound1_1, CheckBoxSound2_2};
        widgets[static_cast<int>(box)]->setChecked(checked);
    });

    connect(ButtonnewGame1, &QPushButton::clicked, this, &TForm1::ButtonnewGame1Click);
    connect(ButtonnewGame2, &QPushButton::clicked, this, &TForm1::ButtonnewGame1Click);
    connect(ButtonAR1, &QPushButton::clicked, this, &TForm1::ButtonAR1Click);
    connect(ButtonAR2, &QPushButton::clicked, this, &TForm1::ButtonAR2Click);
    connect(ButtonGT1, &QPushButton::clicked, this, &TForm1::ButtonGT1Click);
    connect(ButtonGT2, &QPushButton::clicked, this, &TForm1::ButtonGT2Click);
    ImageU1->OnMouseDown = [this](int x, int y) { ImageU1MouseDown(x, y); };
    ImageU2->OnMouseDown = [this](int x, int y) { ImageU2MouseDown(x, y); };
    ImageU1->OnMouseMove = [this](int x, int y) { ImageU1MouseMove(x, y); };
    ImageU2->OnMouseMove = [this](int x, int y) { ImageU2MouseMove(x, y); };
    // Both pictures follow the ratio together; the area on the other tab shows its own when it next paints.
    ImageU1->OnPixelRatioChange = [this](qreal ratio) { MakePictures(ratio); };
    ImageU2->OnPixelRatioChange = [this](qreal ratio) { MakePictures(ratio); };

    setTabOrder(CheckBoxSound1, ButtonnewGame1);
    setTabOrder(ButtonnewGame1, ButtonAR1);
    setTabOrder(ButtonAR1, ButtonGT1);
    setTabOrder(ButtonGT1, CheckBoxSound2);
    setTabOrder(ButtonnewGame2, ButtonAR2);
    setTabOrder(ButtonAR2, ButtonGT2);
    setTabOrder(ButtonGT2, CheckBoxSound1_1);
    setTabOrder(CheckBoxSound1_1, CheckBoxSound2_2);

    const struct {
        QWidget* widget;
        TText name;
    } accessible[] = {
        {CheckBoxSound1, SeaSoundCaption},   {CheckBoxSound2, ShotSoundCaption},
        {CheckBoxSound1_1, SeaSoundCaption}, {CheckBoxSound2_2, ShotSoundCaption},
        {ButtonAR1, AutoPlaceCaption},       {ButtonAR2, AutoPlaceCaption},
        {ButtonGT1, ReadyCaption},           {ButtonGT2, ReadyCaption},
        {ButtonnewGame1, NewGameCaption},    {ButtonnewGame2, NewGameCaption},
        {ImageU1, DrawingArea1Name},         {ImageU2, DrawingArea2Name},
        {PageControl1, PagesName},
    };
    for (const auto& entry : accessible)
        entry.widget->setAccessibleName(entry.name);
}

void TForm1::BuildTab(int player)
{
    QWidget* sheet = player == 1 ? TabSheet1 : TabSheet2;
    auto* panel = new QFrame(sheet);
    panel->setFrameStyle(QFrame::NoFrame);
    MakeWhite(panel);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // Labels and images first: the buttons and boxes made after them lie on top.
    auto* nameLabel =
        MakeLabel(panel, player == 1 ? NameLabel1Caption : NameLabel2Caption, QRect(412, 9, 300, 32), Tahoma(20, true));
    nameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(nameLabel, QColor::fromRgb(PlayerColour(player)));

    auto* area = new TBoardImage(panel);
    area->move(8, 48);

    auto* hint =
        MakeLabel(panel, player == 1 ? PlacingHint1 : PlacingHint2, QRect(8, 472, 1009, 49), Tahoma(15, false));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->hide();

    auto* message = MakeLabel(panel, YourTurnText, QRect(8, 532, 1009, 41), Tahoma(23, true));
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(message, QColor::fromRgb(ColourRed));
    message->hide();

    auto* sea = MakeCheckBox(panel, SeaSoundCaption, QRect(11, 13, 126, 25));
    auto* shots = MakeCheckBox(panel, ShotSoundCaption, QRect(139, 13, 174, 25));
    auto* autoPlace = MakeButton(panel, AutoPlaceCaption, QRect(6, 528, 193, 41));
    auto* ready = MakeButton(panel, ReadyCaption, QRect(222, 528, 193, 41));
    auto* newGame = MakeButton(panel, NewGameCaption, QRect(822, 528, 193, 41));
    autoPlace->hide();
    ready->hide();

    if (player == 1) {
        Panel1 = panel, LabelU1 = nameLabel, ImageU1 = area, LabelNP1 = hint, LabelMsg1 = message;
        CheckBoxSound1 = sea, CheckBoxSound2 = shots, ButtonAR1 = autoPlace, ButtonGT1 = ready;
        ButtonnewGame1 = newGame;
    } else {
        Panel2 = panel, LabelU2 = nameLabel, ImageU2 = area, LabelNP2 = hint, LabelMsg2 = message;
        CheckBoxSound1_1 = sea, CheckBoxSound2_2 = shots, ButtonAR2 = autoPlace, ButtonGT2 = ready;
        ButtonnewGame2 = newGame;
    }
}

void TForm1::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    RandomizeFromClock();
    SetStartupState(match_);
    CentrePanel0();
    match_.AppDir = appDir_;
    Image1->SetPictureSource([appDir = appDir_] { return ReadBackgroundPicture(appDir); });
    MediaPlayer1.StartSeaLoop();

    match_.CellSize = MeasureCellSize();
    const QSize areaSize = DrawingAreaSize(match_.CellSize);
    for (TBoardImage* area : {ImageU1, ImageU2}) {
        area->setFixedSize(areaSize);
        area->Picture = MakeDrawingAreaImage(match_.CellSize, devicePixelRatioF());
    }
    DrawBoards();
}

void TForm1::MakePictures(qreal devicePixelRatio)
{
    // The pictures a start at this ratio would have, showing the boards as they stand.
    for (TBoardImage* area : {ImageU1, ImageU2})
        area->Picture = MakeDrawingAreaImage(match_.CellSize, devicePixelRatio);
    DrawBoardImages(match_, ImageU1->Picture, ImageU2->Picture);
}

void TForm1::CentrePanel0()
{
    Panel0->move((width() - Panel0->width()) / 2, (height() - Panel0->height()) / 2);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CentrePanel0();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The window asks for the keyboard as it first appears: a desktop without a window manager gives it
        // none otherwise, and its keys (Ctrl+N first) are at once the player's.
        activateWindow();
        RememberOptions();
        ApplyStoredOptions();
    }
}

void TForm1::ApplyStoredOptions()
{
    const TStoredOptions stored = storage_->ApplyAtFirstShow();
    if (!stored.errorText.isEmpty()) {
        // Reported without holding up the window; the stored options are then not applied.
        auto* box = new QMessageBox(QMessageBox::Critical, SettingsErrorTitle, stored.errorText, QMessageBox::Ok, this);
        box->setTextFormat(Qt::PlainText); // the stored text is shown as it is, never as markup
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    const auto apply = [this](TSoundBox box, TStoredState state) {
        if (state != TStoredState::Keep)
            SoundBoxes.SetChecked(box, state == TStoredState::Checked);
    };
    apply(TSoundBox::CheckBoxSound1, stored.sound1);
    apply(TSoundBox::CheckBoxSound2, stored.sound2);
}

void TForm1::RememberOptions()
{
    storage_->Remember(
        {shown_, SoundBoxes.IsChecked(TSoundBox::CheckBoxSound1), SoundBoxes.IsChecked(TSoundBox::CheckBoxSound2)});
}

void TForm1::SaveOptions()
{
    storage_->Save(shown_, SoundBoxes.IsChecked(TSoundBox::CheckBoxSound1),
                   SoundBoxes.IsChecked(TSoundBox::CheckBoxSound2));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A move still under way (a pause, a repaint) ends at once: no dialog follows and the program quits. The sound
    // device starts closing first, so that its close goes on beside the save and the program's teardown.
    closing_ = true;
    MediaPlayer1.EndAllSound();
    SaveOptions();
    if (pauseLoop_ != nullptr)
        pauseLoop_->quit();
    event->accept();
}

void TForm1::RunHandler(const std::function<void()>& handler)
{
    if (handlerRunning_ || closing_)
        return;
    handlerRunning_ = true;
    handler();
    handlerRunning_ = false;
}

void TForm1::ButtonnewGame1Click()
{
    RunHandler([this] { StartNewGame(match_, *this); });
}

void TForm1::ButtonAR1Click()
{
    RunHandler([this] { AutoPlaceFleetOf(1, match_, *this); });
}

void TForm1::ButtonAR2Click()
{
    RunHandler([this] { AutoPlaceFleetOf(2, match_, *this); });
}

void TForm1::ButtonGT1Click()
{
    RunHandler([this] { ConfirmFleet1(match_, Computer, *this); });
}

void TForm1::ButtonGT2Click()
{
    RunHandler([this] { ConfirmFleet2(match_, *this); });
}

void TForm1::ImageU1MouseDown(int x, int y)
{
    RunHandler([this, x, y] { DrawingAreaMouseDown(1, x, y, match_, Computer, *this); });
}

void TForm1::ImageU2MouseDown(int x, int y)
{
    RunHandler([this, x, y] { DrawingAreaMouseDown(2, x, y, match_, Computer, *this); });
}

void TForm1::ImageU1MouseMove(int x, int y)
{
    ImageU1->setCursor(CursorShapeOf(DrawingAreaCursor(1, x, y, match_)));
}

void TForm1::ImageU2MouseMove(int x, int y)
{
    ImageU2->setCursor(CursorShapeOf(DrawingAreaCursor(2, x, y, match_)));
}

void TForm1::DrawBoards()
{
    SetGridCorners(match_);
    const TWindowState state = WindowStateOf(match_);
    LabelU1->setText(state.LabelU1Caption);
    LabelU2->setText(state.LabelU2Caption);
    PageControl1->setTabText(0, TabCaption(state.TabSheet1Caption));
    PageControl1->setTabText(1, TabCaption(state.TabSheet2Caption));
    ButtonnewGame1->setVisible(state.NewGameButtonsVisible);
    ButtonnewGame2->setVisible(state.NewGameButtonsVisible);
    for (QWidget* control :
         {static_cast<QWidget*>(LabelNP1), static_cast<QWidget*>(ButtonAR1), static_cast<QWidget*>(ButtonGT1)})
        control->setVisible(state.PlacingControls1Visible);
    for (QWidget* control :
         {static_cast<QWidget*>(LabelNP2), static_cast<QWidget*>(ButtonAR2), static_cast<QWidget*>(ButtonGT2)})
        control->setVisible(state.PlacingControls2Visible);
    // Qt still lets the wheel, the arrow keys and Ctrl+Tab select a hidden tab that is enabled. Disabled, it is
    // skipped, and the controls of its page take no focus.
    PageControl1->setTabEnabled(1, state.TabSheet2Visible);
    PageControl1->setTabVisible(1, state.TabSheet2Visible);

    DrawBoardImages(match_, ImageU1->Picture, ImageU2->Picture);
    ImageU1->update();
    ImageU2->update();
    keyboard_->BoardsDrawn();
}

QLabel* TForm1::MessageLabel(int player) const
{
    return player == 1 ? LabelMsg1 : LabelMsg2;
}

void TForm1::SetMessageText(int player, const QString& text)
{
    MessageLabel(player)->setText(text);
    if (text.isEmpty())
        keyboard_->MessageWithdrawn(player);
}

void TForm1::SetMessageColour(int player, TColour colour)
{
    SetTextColour(MessageLabel(player), QColor::fromRgb(static_cast<QRgb>(colour)));
}

void TForm1::SetMessageVisible(int player, bool visible)
{
    MessageLabel(player)->setVisible(visible);
    if (!visible)
        keyboard_->MessageWithdrawn(player);
}

void TForm1::ShowPage(int pageIndex)
{
    PageControl1->setCurrentIndex(pageIndex);
    // The keyboard focus goes where the player acts: the drawing area on the page's panel.
    keyboard_->PageShown(pageIndex);
}

bool TForm1::Refresh()
{
    if (closing_)
        return false;
    TMouseInputGate::THold hold(*mouseGate_);
    repaint();
    QCoreApplication::processEvents();
    return !closing_;
}

bool TForm1::Pause(int milliseconds)
{
    if (closing_)
        return false;
    TMouseInputGate::THold hold(*mouseGate_);
    QEventLoop loop;
    pauseLoop_ = &loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    pauseLoop_ = nullptr;
    return !closing_;
}

void TForm1::FlushMouseInput()
{
    TMouseInputGate::THold hold(*mouseGate_);
    QCoreApplication::processEvents();
}

void TForm1::Tell(const TMatchEvent& event)
{
    // Nothing on screen follows from an event; the screen reader is told.
    keyboard_->Tell(event);
}

void TForm1::PlayEffect(TEffect effect)
{
    // The one place where the shot-sound option silences an effect.
    if (SoundBoxes.ShotSoundOn())
        MediaPlayer1.PlayEffect(EffectFile(effect));
}

void TForm1::EnsureDialogs()
{
    if ((Form2 == nullptr || Form3 == nullptr) && MakeDialogs)
        MakeDialogs();
}

bool TForm1::ShowNewGameDialog()
{
    EnsureDialogs();
    return Form2 != nullptr && Form2->exec() == QDialog::Accepted;
}

void TForm1::ShowGameOver(const QString& text, TColour colour)
{
    EnsureDialogs();
    if (Form3 == nullptr)
        return;
    // The reader's words for the result are those of the match's end, as F2 repeats them.
    Form3->SetResultText(text, colour, keyboard_->LastMessage());
    Form3->exec();
    keyboard_->PageShown(PageControl1->currentIndex());
}

} // namespace vorlund
