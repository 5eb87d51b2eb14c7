// Drawing the borders of controls and boxes.

#include "platform/widgets/borders.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QtWidgets/qdrawutil.h>

namespace pf {

// Measures and draws the border kinds. Each kind's width stands in both functions and must stay
// equal in them, or content placed by one would not fit what the other paints.
int borderWidth(Border border)
{
    switch (border) {
    case Border::None: return 0;
    case Border::Box: return 1;
    case Border::Shadow: return 3;
    case Border::Raised3D:
    case Border::Lowered3D: return 2;
    }
    return 0;
}

// The border of a control or a drawn box; returns its width in pixels.
int drawBorder(QPainter& painter, const QRect& rect, Border border, const QPalette& palette)
{
    switch (border) {
    case Border::None:
        return 0;
    case Border::Box:
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the size it is given, so a rectangle 10 wide
        // at 0 needs 9 to cover 0 to 9.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
        return 1;
    case Border::Shadow:
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // In a 10 by 10 rectangle at 0, 0 the outline covers 0 to 7 and the two bars below fill 8
        // and 9. The bars start at 2, which sets the shadow off down and to the right; 1 and 2
        // pixels make the width of 3.
        painter.drawRect(rect.adjusted(0, 0, -3, -3));
        painter.fillRect(QRect(rect.left() + 2, rect.bottom() - 1, rect.width() - 2, 2), Qt::black);
        painter.fillRect(QRect(rect.right() - 1, rect.top() + 2, 2, rect.height() - 2), Qt::black);
        painter.restore();
        return 3;
    case Border::Raised3D:
        qDrawWinPanel(&painter, rect, palette, false);
        return 2;
    case Border::Lowered3D:
        qDrawWinPanel(&painter, rect, palette, true);
        return 2;
    }
    return 0;
}

}  // namespace pf
