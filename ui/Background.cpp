// The water background picture of the windows and the layout helpers they share.
#include "ui/Background.h"

#include "ui/WindowPlacement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <future>

// Qt's resource initialiser must be named outside any namespace.
static void InitBackgroundResourcesOnce()
{
    Q_INIT_RESOURCE(background);
}

namespace vorlund {

namespace {

constexpr char BuiltInPicturePath[] = ":/vorlund/water.jpg";

// The size check comes first, so the product is taken only for positive sides. The cast makes it a
// 64-bit product, and four bytes are counted per pixel: 1000 x 500 counts as 2,000,000 bytes.
bool FitsPictureLimits(QSize size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide
        && static_cast<qint64>(size.width()) * size.height() * 4 <= MaxPictureDecodedBytes;
}

// The window library rounds anchored positions the way MulDiv does: to the nearest, halves away from zero.
int MulDiv(int value, int numerator, int denominator)
{
    // A zero design width leaves the value unscaled instead of dividing by zero.
    if (denominator == 0)
        return value;
    // The product is formed in double, so it cannot overflow int. 5 * 1 / 2 gives 2.5 and rounds
    // to 3; -2.5 rounds to -3.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

QString ExecutableFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void InitBackgroundResources()
{
    // A function-local static is initialised once even when threads race here, which matters
    // because a preload can reach this from its worker thread.
    static const bool done = [] {
        InitBackgroundResourcesOnce();
        return true;
    }();
    (void)done;
}

QImage BuiltInBackgroundPicture()
{
    static const QImage picture = [] {
        InitBackgroundResources();
        QImage image = ReadJpegPicture(QString::fromLatin1(BuiltInPicturePath));
        if (image.isNull()) {
            // Only a broken build lacks the resource; plain water-blue keeps every window presentable.
            image = QImage(33, 32, QImage::Format_RGB32);
            image.fill(QColor(0x2a, 0x6c, 0xb0));
        }
        return image;
    }();
    return picture;
}

// Walks the marker structure without decoding pixels. True needs an end-of-image marker after at
// least one scan, so a file cut off midway is refused; bytes after that marker are not looked at.
bool IsCompleteJpeg(const QByteArray& data)
{
    const qsizetype n = data.size();
    // Plain char may be signed, and 0xFF would then compare as -1.
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (n < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;

    qsizetype pos = 2;
    bool sawScan = false;
    for (;;) {
        if (pos >= n || byte(pos) != 0xFF)
            return false;
        while (pos < n && byte(pos) == 0xFF) // fill bytes may precede a marker
            ++pos;
        if (pos >= n)
            return false;
        // From here pos is just past the marker code, on the length field if the marker has one.
        const unsigned marker = byte(pos++);
        if (marker == 0xD9) // end of image
            return sawScan;
        if (marker == 0x00 || marker == 0xD8)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // markers without a length
            continue;

        if (pos + 2 > n)
            return false;
        // The length is big-endian and counts its own two bytes, hence the minimum of 2. Bytes 00
        // 10 mean 16, and adding 16 to pos lands on the next marker.
        const qsizetype length = (static_cast<qsizetype>(byte(pos)) << 8) | byte(pos + 1);
        if (length < 2 || pos + length > n)
            return false;
        pos += length;
        if (marker != 0xDA) // not a start of scan
            continue;

        // A scan's length covers just its header, so the coded data after it has to be searched
        // byte by byte. Leaving the inner loop puts pos on the 0xFF that the outer loop expects,
        // and further scans are handled the same way.
        sawScan = true;
        // The scan's coded data runs to the next marker; 0xFF 0x00 is an escaped data byte and the restart
        // markers belong to the data.
        for (;;) {
            if (pos + 1 >= n)
                return false;
            if (byte(pos) != 0xFF) {
                ++pos;
                continue;
            }
            // A second 0xFF may be fill, so one byte is skipped and the pair is examined again
            // from there.
            const unsigned next = byte(pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                pos += 2;
            else if (next == 0xFF)
                ++pos;
            else
                break;
        }
    }
}

// Any failure gives a null image, which callers take as the signal to fall back. Both limits, file
// size and decoded size, are checked before decoding.
QImage ReadJpegPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPictureFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Asking for one byte over the limit reveals a file that has grown since its size was checked.
    QByteArray data = file.read(MaxPictureFileBytes + 1);
    if (data.size() > MaxPictureFileBytes || !IsCompleteJpeg(data))
        return {};

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // Keeps the reader to the JPEG format named above instead of choosing a decoder from the
    // content.
    reader.setAutoDetectImageFormat(false);
    // The header alone says how big the picture is; refuse before anything is allocated for it.
    const QSize size = reader.size();
    if (!FitsPictureLimits(size))
        return {};

    QImage picture;
    // The decoded picture must have the size that passed the limits.
    if (!reader.read(&picture) || picture.size() != size)
        return {};
    return picture;
}

QImage LoadBackgroundPicture(const QString& appDir)
{
    // No separator is added, so appDir has to end with a slash, as ExecutableFolder() returns it.
    const QImage picture = ReadJpegPicture(appDir + QLatin1String(BackgroundPictureName));
    return picture.isNull() ? BuiltInBackgroundPicture() : picture;
}

namespace {

// The decoded background, kept while its file stays the same; used from the GUI thread only. A preload leaves
// its result pending here until the picture is first asked for.
struct TBackgroundCache {
    // Path, size and modification time together identify the file version that the picture came
    // from.
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QImage picture;
    // Comes from std::async, so overwriting or destroying it while the load still runs waits for
    // that load.
    std::future<QImage> pending;
};

TBackgroundCache& BackgroundCache()
{
    static TBackgroundCache cache;
    return cache;
}

} // namespace

void PreloadBackgroundPicture(const QString& appDir)
{
    const QString path = appDir + QLatin1String(BackgroundPictureName);
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    // The file's size and time are taken before the load starts. If the file changes meanwhile,
    // the next request sees a mismatch and loads again.
    BackgroundCache() = TBackgroundCache{path, info.size(), info.lastModified(), QImage(),
                                         std::async(std::launch::async, LoadBackgroundPicture, appDir)};
}

QImage SharedBackgroundPicture(const QString& appDir)
{
    TBackgroundCache& cache = BackgroundCache();
    // get() blocks until the worker is done and leaves the future invalid, so each preload is
    // collected once.
    if (cache.pending.valid())
        cache.picture = cache.pending.get();

    const QString path = appDir + QLatin1String(BackgroundPictureName);
    const QFileInfo info(path);
    if (!info.isFile())
        return BuiltInBackgroundPicture();
    // An unreadable picture is cached as the built-in one under the file's own key, so it is not
    // tried again until the file changes.
    if (cache.path != path || cache.size != info.size() || cache.modified != info.lastModified())
        cache = TBackgroundCache{path, info.size(), info.lastModified(), LoadBackgroundPicture(appDir), {}};
    return cache.picture;
}

TStretchedImage::TStretchedImage(QWidget* parent)
    : QWidget(parent)
    , picture_(BuiltInBackgroundPicture())
{
    // Qt does not erase the area before painting, so paintEvent has to cover the whole exposed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    // Goes beneath siblings that already exist, so it does not cover the window's controls.
    lower();
}

void TStretchedImage::SetPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? BuiltInBackgroundPicture() : picture;
    // paintEvent compares sizes only; without this reset a new picture at an unchanged widget size
    // would not appear.
    stretched_ = QImage();
    update();
}

void TStretchedImage::paintEvent(QPaintEvent* event)
{
    // Scaling waits for a paint, so several resizes before one paint cost a single smooth scaling.
    if (stretched_.size() != size())
        stretched_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drawn as an image: turning it into a pixmap first would only copy it once more.
    QPainter painter(this);
    painter.drawImage(event->rect(), stretched_, event->rect());
}

bool TStretchedImage::eventFilter(QObject* watched, QEvent* event)
{
    // The base class call below lets the event through, so the parent still handles its own
    // resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
    return QWidget::eventFilter(watched, event);
}

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetButtonFaceBackground(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    widget->setPalette(palette);
}

void EnsureDialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    // Looked up first so an installed family is not registered again. If the file is absent too,
    // Qt picks a substitute font.
    if (QFontDatabase::hasFamily(family))
        return;
    const QString file = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
}

QFrame* MakeRaisedPanel(QWidget* parent, const QColor& colour, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    // A child widget does not fill itself with its Window colour by default; without this the
    // colour would not show.
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(FirstWindowPosition(window->frameGeometry().size(), screen->availableGeometry()));
}

// Being a child of the parent widget, this object is deleted along with it. designSize is the
// parent size for which the controls' geometries were laid out.
TAnchors::TAnchors(QWidget* parent, QSize designSize)
    : QObject(parent)
    , parent_(parent)
    , designSize_(designSize)
{
    parent->installEventFilter(this);
}

void TAnchors::Add(QWidget* control, TKind kind)
{
    // The geometry is recorded before the control is moved, so a control must still be at its
    // design position when added.
    entries_.push_back(TEntry{control, kind, control->geometry()});
    control->setGeometry(Place(kind, control->geometry(), designSize_, parent_->size()));
}

void TAnchors::Update()
{
    // Starting from the design rectangle each time keeps rounding errors from building up over
    // many resizes.
    for (const TEntry& entry : entries_)
        entry.control->setGeometry(Place(entry.kind, entry.design, designSize_, parent_->size()));
}

QRect TAnchors::Place(TKind kind, const QRect& design, QSize designSize, QSize parentSize)
{
    switch (kind) {
    case BottomOnly: {
        const int designCentre = design.left() + design.width() / 2;
        // The centre moves in proportion to the width while the bottom gap stays fixed. With
        // design 300 x 200, parent 400 x 260 and a 75 x 25 control at (40, 150), the centre 77
        // becomes 103, so left is 103 - 37 = 66 and top is 260 - 25 - 25 = 210.
        const int centre = MulDiv(designCentre, parentSize.width(), designSize.width());
        const int bottomGap = designSize.height() - (design.top() + design.height());
        return QRect(centre - design.width() / 2, parentSize.height() - bottomGap - design.height(),
                     design.width(), design.height());
    }
    case LeftTopRight:
        // The width takes up the whole change, keeping the right gap: 100 wide in a parent grown
        // from 300 to 400 becomes 200. A parent too narrow for that gives width 0, not a negative
        // one.
        return QRect(design.left(), design.top(),
                     std::max(0, design.width() + parentSize.width() - designSize.width()), design.height());
    }
    return design;
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the resize event after the size has changed, so Update() can read it from
    // parent_.
    if (watched == parent_ && event->type() == QEvent::Resize)
        Update();
    return QObject::eventFilter(watched, event);
}

} // namespace vorlund
