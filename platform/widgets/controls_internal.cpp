// The shared click events of the drawn controls.

#include "platform/widgets/controls_internal.h"

#include "platform/widgets/window.h"

#include <QMouseEvent>
#include <QWidget>

namespace pf {

void releaseClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                  const std::function<void()>& clicked)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Qt sends press, release, double click, release; the flag drops that last release wherever it
    // lands, so the next click counts again.
    if (afterDoubleClick) {
        afterDoubleClick = false;
        return;
    }
    // Qt delivers the release to the pressed widget even after the pointer has left it.
    if (clicked && control.rect().contains(event.position().toPoint()) && handlersReachable(&control))
        clicked();
}

void doubleClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                 const std::function<void()>& doubleclicked)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Set before the handler, which may run an event loop that delivers the release.
    afterDoubleClick = true;
    if (doubleclicked && handlersReachable(&control))
        doubleclicked();
}

}  // namespace pf
