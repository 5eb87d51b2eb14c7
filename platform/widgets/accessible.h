#pragma once
// What the controls tell assistive technology (screen readers, magnifiers,
// desktop automation) through Qt's QAccessible, which serves AT-SPI on Linux
// and UI Automation on Windows.
//
// - A plain window lists only the controls that can be seen: a hidden one,
//   or one placed wholly outside the window, is not in its tree.
// - A static text is a label: its text is its name and its text.
// - A picture is an image named by its design (unnamed when it only
//   decorates); a picture that a click acts on is a link.
// - A grid is a table of rows, columns and cells; the current cell is
//   focused and selected and holds the open editor, an editable text; a
//   cell whose column's colour tells something is described by it
//   (accessible_colour_words.h).
// - Qt's own widgets (buttons, lists, edits, check boxes) keep Qt's
//   interfaces; a picture button takes the name its design gives.
//
// The factory is installed when the first control is made. Events are built
// only while a client listens (pf::accessibilityListening()); the controls
// call the announce functions below only then.

#include <QString>

class QWidget;

namespace pf {

class DataWindow;

// A static text's text changed: its name and its text changed.
void announceTextChange(QWidget& control, const QString& before, const QString& after);

enum class GridChange {
    Rows,     // rows came, went or were put in another order
    Cells,    // texts of cells may have changed
    Current,  // the current cell moved
};
void announceGridChange(DataWindow& grid, GridChange change);

}  // namespace pf
