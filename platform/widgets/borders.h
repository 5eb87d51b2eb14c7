#pragma once
// The borders of controls and of drawn boxes (box, shadow, raised and
// lowered 3D), drawn inside the given rectangle; a border's width in pixels
// is what the content inside it gives up on each side.

#include "platform/widgets/control_design.h"

class QPainter;
class QPalette;
class QRect;

namespace pf {

// The width in pixels of a border, as drawBorder draws it.
int borderWidth(Border border);
// Draws the border of a control or of a drawn box; returns its width in
// pixels.
int drawBorder(QPainter& painter, const QRect& rect, Border border, const QPalette& palette);

}  // namespace pf
