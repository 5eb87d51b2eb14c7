#pragma once
// Keys and focus changes as the controls' events pass them: a key as its
// Windows virtual-key code with the Shift, Ctrl and Alt flags, and which
// focus losses are reported (losefocus) and which end an edit (modified).

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace pf {

// The Windows virtual-key code of a key event (0 for keys that have none),
// as the key events of the controls pass it.
int virtualKeyCode(const QKeyEvent& event);
// Modifier flags as the key events pass them: 1 Shift, 2 Ctrl, 4 Alt.
namespace keyflag {
constexpr unsigned Shift = 1;
constexpr unsigned Ctrl = 2;
constexpr unsigned Alt = 4;
}  // namespace keyflag
unsigned keyFlags(const QKeyEvent& event);

// Whether a focus loss is one the focus events report: the focus went to
// another widget or the window was deactivated, not merely cleared (as when
// the window is being closed or destroyed).
bool losefocusReportable(Qt::FocusReason reason);
// Whether a focus loss ends an edit, so that the edit's `modified` runs: the
// focus went to another control or window. A pop-up (the edit's own context
// menu, a drop-down) takes the focus only for a moment and gives it back.
bool focusLeavesTheEdit(Qt::FocusReason reason);

}  // namespace pf
