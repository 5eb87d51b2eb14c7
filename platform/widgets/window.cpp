#include "platform/widgets/window.h"

namespace pf {

namespace {
// Kept in the QObject part, which lives until the very end of the
// destruction, unlike the members of the derived classes.
constexpr const char* TornDown = "pfTornDown";
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {}

Window::~Window()
{
    // The derived window is gone by now; QWidget's destructor, which closes
    // the window and moves the focus, is still to come.
    setProperty(TornDown, true);
}

bool handlersReachable(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->property(TornDown).toBool())
            return false;
    return true;
}

}  // namespace pf
