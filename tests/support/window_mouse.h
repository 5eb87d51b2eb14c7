#pragma once
// The mouse as the window system moves it: presses, moves and releases at a
// point of a widget, handed to its top-level window, which finds the widget
// under the point, gives the focus as a real press does and keeps the mouse
// with the pressed widget until the release; and where the parts of a scroll
// bar are.

#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace window_mouse {

// The point of `widget` in its top-level window.
inline QPoint inWindow(const QWidget* widget, QPoint local) { return widget->mapTo(widget->window(), local); }

inline void press(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}

inline void move(QWidget* widget, QPoint local)
{
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, local));
}

inline void release(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}

inline void click(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, local, button);
    release(widget, local, button);
}

// A part of a scroll bar (an arrow, the trough on one side of the thumb, the
// thumb), in the bar's coordinates, as its style places it now.
inline QRect partOf(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The thumb pressed, dragged `by` pixels along the bar and released there.
inline void dragThumb(QScrollBar* bar, int by)
{
    const QPoint from = partOf(bar, QStyle::SC_ScrollBarSlider).center();
    const QPoint to = bar->orientation() == Qt::Vertical ? from + QPoint(0, by) : from + QPoint(by, 0);
    press(bar, from);
    for (int step = 1; step <= 4; ++step)
        move(bar, from + (to - from) * step / 4);
    release(bar, to);
}

}  // namespace window_mouse
