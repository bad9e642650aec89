// What the three windows share: the water background picture (built-in texture, safe loading of Sys/fon.jpg,
// the widget that shows it stretched) and a few layout helpers (pixel fonts, anchors, centring on the screen).
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QFrame;

namespace vorlund {

// The background file, relative to the program's folder.
inline constexpr char BackgroundPictureName[] = "Sys/fon.jpg";

// Pictures beyond these limits are refused before anything is decoded. The program also caps Qt's image
// allocations at MaxPictureDecodedBytes for the whole run (see main()).
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPictureDecodedBytes = 64LL * 1024 * 1024; // at 4 bytes per pixel
inline constexpr qint64 MaxPictureFileBytes = 32LL * 1024 * 1024;

// The program's own folder with a trailing "/": where its Sys/ data and, when writable, its settings live.
QString ExecutableFolder();

// Registers the compiled-in pictures of this (static) library with Qt's resource system. Safe to call
// more than once; BuiltInBackgroundPicture() calls it itself.
void InitBackgroundResources();

// The 33 x 32 water texture compiled into the program; never null.
QImage BuiltInBackgroundPicture();

// True when `data` is a whole JPEG stream: start-of-image, well-formed segments, at least one scan, and an
// end-of-image marker. A truncated file fails here, before the decoder would fill its missing rows with grey.
bool IsCompleteJpeg(const QByteArray& data);

// Decodes the file at `path` as JPEG, whatever its content claims to be. Returns a null image when the file
// is missing, unreadable, incomplete, or larger than the limits above; nothing is reported.
QImage ReadJpegPicture(const QString& path);

// The background for a window: appDir + "Sys/fon.jpg" when it exists and decodes, else the built-in texture.
QImage LoadBackgroundPicture(const QString& appDir);

// LoadBackgroundPicture, decoded once and handed out again while the file stays the same (same path, size and
// modification time), so the three windows share one decoded picture.
QImage SharedBackgroundPicture(const QString& appDir);

// Starts decoding appDir's background picture on a worker thread, so that the decoding overlaps the building of
// the windows; the next SharedBackgroundPicture(appDir) takes the result, waiting for it if need be. Call from
// the GUI thread, like SharedBackgroundPicture.
void PreloadBackgroundPicture(const QString& appDir);

// An image control that shows its picture stretched to its whole size, proportions not kept. Created with a
// parent, it fills the parent and follows the parent's resizes, below the parent's other children.
class TStretchedImage : public QWidget {
    Q_OBJECT
public:
    explicit TStretchedImage(QWidget* parent);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    QImage stretched_; // picture_ scaled to the current size; rebuilt when the size changes
};

// Makes "MS Sans Serif", the windows' default font, available: Debian's fonts-wine keeps it outside
// fontconfig's folders. Needs a QGuiApplication; does nothing when the family is already known.
void EnsureDialogFont();

// A font of the given character height in pixels, unaffected by the screen's resolution.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

// Gives the widget the system's button-face colour as its background, for it and its children (their
// background and text roles stay those of ordinary window content).
void SetButtonFaceBackground(QWidget* widget);

// A panel with a raised one-pixel bevel, no caption, filled with the colour.
QFrame* MakeRaisedPanel(QWidget* parent, const QColor& colour, const QRect& geometry);

// Window flags of a fixed dialog: a title and a close button, no resizing, no minimise or maximise.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Moves a top-level window so that it is centred on its screen, or at the top-left of the screen's available
// area when it does not fit there (FirstWindowPosition).
void CentreOnScreen(QWidget* window);

// Keeps controls at their anchored places when their parent changes size, as the window library does:
// positions are worked out from the size the layout was designed for and each control's design geometry.
class TAnchors : public QObject {
    Q_OBJECT
public:
    enum TKind {
        // Anchored to the bottom only: the distance to the bottom edge stays, and the horizontal centre keeps
        // its relative position in the parent's width.
        BottomOnly,
        // Anchored left, top and right: the control grows and shrinks with the parent's width.
        LeftTopRight,
    };

    TAnchors(QWidget* parent, QSize designSize);

    // Records the control's current geometry as its design geometry and keeps it anchored from now on.
    void Add(QWidget* control, TKind kind);

    // Places every control for the parent's current size. Resizes of a visible parent do this by themselves;
    // a hidden parent gets its resize event only when shown, so whoever resizes it before then calls this.
    void Update();

    // The geometry of a control with design geometry `design` in a parent of size `parentSize`.
    static QRect Place(TKind kind, const QRect& design, QSize designSize, QSize parentSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        QWidget* control;
        TKind kind;
        QRect design;
    };
    QWidget* parent_;
    QSize designSize_;
    std::vector<TEntry> entries_;
};

} // namespace vorlund
