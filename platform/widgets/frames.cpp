// The group box, the rectangle and the client edge.

#include "platform/widgets/frames.h"

#include "platform/widgets/borders.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace pf {

// ---- GroupBox -----------------------------------------------------------------

GroupBox::GroupBox(const ControlDesign& spec, QWidget* parent)
    : Control<QWidget>(spec, parent), text_(spec.text), transparency_(std::clamp(spec.transparency, 0, 100))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    initControl();
    // Comes after initControl so that it has the last word: paintEvent does the filling itself and
    // leaves it out for a transparent colour.
    setAutoFillBackground(false);
}

void GroupBox::SetText(const QString& text)
{
    text_ = text;
    update();
}

void GroupBox::paintEvent(QPaintEvent*)
{
    if (transparency_ >= 100)
        return;
    QPainter painter(this);
    painter.setOpacity(1.0 - transparency_ / 100.0);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // The frame's top line runs through the middle of the caption: a font height of 16 puts it at
    // 8. Without a caption it lies at 1.
    const int top = text_.isEmpty() ? 1 : metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    if (!isTransparent(backColor_))
        painter.fillRect(rect(), toQColor(backColor_));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (!text_.isEmpty()) {
        const int textWidth = metrics.horizontalAdvance(text_);
        const QRect caption(8, 0, textWidth + 4, metrics.height());
        // The caption's box is filled with the parent's window colour to break the frame line
        // behind the text, so it has to come after the frame. The 4 extra pixels leave 2 on each
        // side of the centred text.
        painter.fillRect(caption, parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                 : palette().color(QPalette::Window));
        painter.setPen(toQColor(textColor_));
        painter.drawText(caption, Qt::AlignCenter, text_);
    }
}

// ---- Rectangle ----------------------------------------------------------------

Rectangle::Rectangle(const ControlDesign& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    initControl();
    setAutoFillBackground(false);
}

// A disabled rectangle lets the mouse through to what lies beneath it, while an enabled one takes
// it. Its look stays the same.
void Rectangle::applyEnabled() { setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_); }

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isTransparent(backColor_))
        painter.fillRect(rect(), toQColor(backColor_));
    painter.setPen(QPen(toQColor(textColor_), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle given, so 100 x 50 is drawn as
    // 99 x 49 to keep the right and bottom lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- ClientEdge ---------------------------------------------------------------

ClientEdge::ClientEdge(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("clientEdge"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    // The window must not be null. It is both the parent and the watched object, and follow()
    // gives the edge its first size since no resize may come for a while.
    window->installEventFilter(this);
    follow();
}

// The edge covers the window's rectangle from (0, 0), so the same coordinates serve for geometry
// and mask. With an edge of 2 in a window of 200 x 100, the hole cut out is 196 x 96.
void ClientEdge::follow()
{
    const QRect all = parentWidget()->rect();
    setGeometry(all);
    const int edge = borderWidth(Border::Lowered3D);
    // Only the edge itself belongs to the widget, so repainting the
    // controls inside never repaints it.
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(edge, edge, -edge, -edge))));
    // Puts the edge above the siblings that exist at this moment; a resize does so again.
    raise();
}

bool ClientEdge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    // The event is passed to the base and not swallowed here, so the window still handles its own
    // resize.
    return QWidget::eventFilter(watched, event);
}

void ClientEdge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBorder(painter, rect(), Border::Lowered3D, palette());
}

}  // namespace pf
