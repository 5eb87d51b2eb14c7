// The picture and the picture button.

#include "platform/widgets/pictures.h"

#include "platform/services/files.h"
#include "platform/widgets/controls_internal.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace pf {

namespace {

// Turns "art\..\pics\a.png" into "pics/a.png". An empty name stays empty, which the callers test
// for before looking at the disk.
QString filePathOf(const QString& runtimePath)
{
    QString path = runtimePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

}  // namespace

QPixmap pictureFromFile(const QString& path)
{
    QPixmap picture;
    if (const std::optional<QByteArray> bytes = readFileBytes(path))
        picture.loadFromData(*bytes);
    return picture;
}

QIcon iconFromFile(const QString& path)
{
    QIcon icon;
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return icon;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

// ---- Picture ------------------------------------------------------------------

Picture::Picture(const ControlDesign& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    SetPictureName(spec.text);
    initControl();
}

void Picture::SetPictureName(const QString& path)
{
    path_ = path;
    pixmap_ = QPixmap();
    const QString file = filePathOf(path);
    if (!file.isEmpty())
        pixmap_ = pictureFromFile(file);  // a picture that cannot be read shows nothing
    update();
}

void Picture::applyEnabled()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
}

void Picture::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At its own size the picture starts at the top left corner and is cut off by the control's
    // edges; otherwise it fills the control without keeping its proportions.
    if (spec_.originalSize)
        painter.drawPixmap(0, 0, pixmap_);
    else
        painter.drawPixmap(rect(), pixmap_);
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // This handler and the double-click handler share afterDoubleClick_, which carries state from
    // one mouse event to the next.
    releaseClick(*this, *event, afterDoubleClick_, clicked);
}

void Picture::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    doubleClick(*this, *event, afterDoubleClick_, doubleclicked);
}

// ---- PictureButton ------------------------------------------------------------

PictureButton::PictureButton(const ControlDesign& spec, QWidget* parent) : Control<QPushButton>(spec, parent)
{
    setFlat(true);
    setAutoDefault(false);
    setDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        // Here clicked is the std::function member, which hides the button's signal of that name;
        // it may be empty, hence the test.
        if (clicked && forwardsEvents())
            clicked();
    });
    SetPictureName(spec.text);
    initControl();
}

void PictureButton::SetPictureName(const QString& path)
{
    path_ = path;
    pixmap_ = QPixmap();
    const QString file = filePathOf(path);
    if (!file.isEmpty())
        pixmap_ = pictureFromFile(file);
    setIcon(pixmap_.isNull() ? QIcon() : QIcon(pixmap_));
    place();
}

void PictureButton::place()
{
    Control<QPushButton>::place();
    // Runs after the base class has placed the button, because it reads the resulting size: 100 by
    // 40 gives an icon size of 96 by 36.
    setIconSize(size() - QSize(4, 4));
}

}  // namespace pf
