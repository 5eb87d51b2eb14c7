#pragma once
// Helpers that several controls share and that are no part of the controls'
// interface: the clicked and doubleclicked events of the drawn controls (a
// label, a picture). Included only by the controls' own sources.

#include <functional>

class QMouseEvent;
class QWidget;

namespace pf {

// The clicked and doubleclicked events of a label or picture: the left button
// only, clicked when it is released over the control; the release that ends
// a double click is no further click.
void releaseClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                  const std::function<void()>& clicked);
void doubleClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                 const std::function<void()>& doubleclicked);

}  // namespace pf
