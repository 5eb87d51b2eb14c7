// Painting the grid: the header texts and the rows seen, each object of a
// row drawn only where the region being repainted meets its box; a
// transparent grid is drawn into a layer and blended in one go.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/borders.h"
#include "platform/widgets/datawindow_internal.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pf {

using namespace datawindow_detail;

// Draws one row whose top edge lies at pixel `top`. The band's boxes are shifted by left and top
// into widget coordinates, the same ones `dirty` uses. The highlight of a selected row goes down
// first, so everything else in the row is painted over it.
void DataWindow::paintRow(QPainter& painter, long row, int top, const QRect& content, const QRegion& dirty) const
{
    const int left = content.left();
    const bool selected = IsSelected(row);
    if (selected)
        painter.fillRect(QRect(content.left(), top, content.width(), rowPixels()), palette().color(QPalette::Highlight));
    // styles() holds one entry for each DwColumn, in the order of object_.objects, so this counter
    // pairs the two lists: for text, column, line, column the two columns take styles 0 and 1.
    std::size_t styleNumber = 0;
    const auto& all = styles();
    // Every object draws inside its box: one outside the region being
    // repainted is left alone.
    for (const DwObject& o : object_.objects) {
        if (const auto* t = std::get_if<DwText>(&o)) {
            const QRect r = unitRect(t->x, t->y, t->width, t->height).translated(left, top);
            if (!dirty.intersects(r))
                continue;
            if (!isTransparent(t->backColor))
                painter.fillRect(r, toQColor(t->backColor));
            const int frame = drawBorder(painter, r, t->border, palette());
            if (!t->text.isEmpty()) {
                painter.setFont(makeFont(t->font));
                painter.setPen(toQColor(t->textColor));
                painter.drawText(r.adjusted(frame, frame, -frame, -frame), qtAlignment(t->alignment), t->text);
            }
        } else if (const auto* l = std::get_if<DwLine>(&o)) {
            // The pen width is turned into pixels at 7/32 per unit, with one pixel as the least: 1
            // unit gives 0.22 and is drawn as 1.0, 16 units give 3.5.
            const qreal width = std::max(1.0, l->penWidth * 7.0 / 32.0);
            const QPointF from(left + unitsToPixelsX(l->x1), top + unitsToPixelsY(l->y1));
            const QPointF to(left + unitsToPixelsX(l->x2), top + unitsToPixelsY(l->y2));
            // The box around a level or upright line has no thickness of its own, so it is widened
            // by the pen width rounded up plus one. A width of 3.5 gives a reach of 5, and a
            // repaint that touches just the stroke's edge still draws it.
            const int reach = static_cast<int>(std::ceil(width)) + 1;
            if (!dirty.intersects(QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach)))
                continue;
            painter.setPen(QPen(toQColor(l->colour), width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(from, to);
        } else if (std::holds_alternative<DwColumn>(o)) {
            // The counter has to move on before any `continue` below; a skipped column would
            // otherwise hand its style to the next one.
            const Style& s = all[styleNumber++];
            if (row == boundRow_ && s.name == boundColumn_ && !editor_->isHidden())
                continue;  // the editor shows this cell
            const QRect r = unitRect(s.units.x(), s.units.y(), s.units.width(), s.units.height()).translated(left, top);
            if (r.bottom() < content.top() || r.top() > content.bottom() || !dirty.intersects(r))
                continue;
            // In a selected row even an opaque cell leaves its fill out, so the highlight shows
            // behind the text.
            if (s.opaque && !selected)
                painter.fillRect(r, s.back);
            drawBorder(painter, r, s.border, palette());
            // The store is read only for cells that meet the repainted region. Null and empty
            // values both end here, with the fill and border already drawn.
            const Value value = store_.GetItemString(row, s.name);
            if (!value || value->isEmpty())
                continue;
            painter.setFont(s.font);
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : s.text);
            painter.drawText(r, qtAlignment(s.alignment), *value);
        }
    }
}

void DataWindow::paintEvent(QPaintEvent* event)
{
    const QRegion& dirty = event->region();
    if (transparency_ == 0) {
        QPainter painter(this);
        paintContent(painter, dirty);
        return;
    }
    // A transparent grid is seen through as a whole: its content is drawn
    // into a layer and the layer is laid over what lies beneath in one
    // blend (blending every text and fill on its own costs many times more).
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in device pixels: a grid of 300 x 200 at ratio 1.5 gets 450 x 300. It is
    // kept between paints and made anew when that size changes.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (layer_.size() != pixels) {
        layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
    }
    const QRect area = dirty.boundingRect();
    {
        // This painter has to end with the block, before the layer is read as an image below.
        QPainter layer(&layer_);
        // Source mode replaces pixels together with their alpha, which wipes what the last paint
        // left in the area. Under SourceOver a transparent fill would change nothing, so that mode
        // comes back only for the drawing.
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.fillRect(area, Qt::transparent);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layer.setClipRect(area);
        paintContent(layer, dirty);
    }
    QPainter painter(this);
    painter.setOpacity(1.0 - transparency_ / 100.0);
    // The target is in logical units but the source rectangle in the image's own pixels, so only
    // the latter is scaled. At ratio 2 an area at (10, 20) of 50 x 30 is read from (20, 40) at 100
    // x 60.
    painter.drawImage(QPointF(area.topLeft()), layer_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void DataWindow::paintContent(QPainter& painter, const QRegion& dirty) const
{
    const QRect content = contentRect();
    painter.fillRect(rect(), toQColor(object_.backColor));
    painter.save();
    painter.setClipRect(content, Qt::IntersectClip);
    const int header = headerPixels();
    if (header > 0) {
        for (const DwText& t : object_.headerTexts) {
            const QRect r = unitRect(t.x, t.y, t.width, t.height).translated(content.topLeft());
            if (!isTransparent(t.backColor))
                painter.fillRect(r, toQColor(t.backColor));
            const int frame = drawBorder(painter, r, t.border, palette());
            painter.setFont(makeFont(t.font));
            painter.setPen(toQColor(t.textColor));
            painter.drawText(r.adjusted(frame, frame, -frame, -frame), qtAlignment(t.alignment), t.text);
        }
        // Rows get a second clip below the header, so that no cell can draw over the titles.
        painter.setClipRect(content.adjusted(0, header, 0, 0), Qt::IntersectClip);
    }
    const long rows = RowCount();
    const int step = rowPixels();
    for (long row = topRow_; row <= rows; ++row) {
        // Rows count from 1 and topRow_ is the first one shown. With content top 2, header 20,
        // step 17 and topRow_ 5, row 7 starts at 2 + 20 + 2 * 17 = 56.
        const int top = content.top() + header + static_cast<int>(row - topRow_) * step;
        if (top > content.bottom())
            break;
        paintRow(painter, row, top, content, dirty);
    }
    // Dropping the content clip lets the border be drawn around the widget's whole rectangle, over
    // the rows and the back colour.
    painter.restore();
    drawBorder(painter, rect(), border_, palette());
}

}  // namespace pf
