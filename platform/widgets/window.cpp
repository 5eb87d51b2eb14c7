#include "platform/widgets/window.h"

#include <QVariant>

namespace pf {

namespace {

// Kept in the QObject part, which lives until the very end of the
// destruction, unlike the members of the derived classes.
constexpr const char* TornDown = "pfTornDown";

// The windows being destroyed: each counts from the start of its destructor
// until its last child, this mark, is deleted after its controls. While none
// is, no control needs to look for the flag.
int windowsGoing = 0;

class GoingMark final : public QObject {
public:
    explicit GoingMark(QObject* window) : QObject(window) { ++windowsGoing; }
    ~GoingMark() override { --windowsGoing; }
};

}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {}

Window::~Window()
{
    // The derived window is gone by now; QWidget's destructor, which closes
    // the window, moves the focus and deletes the controls, is still to come.
    setProperty(TornDown, true);
    new GoingMark(this);
}

bool handlersReachable(const QWidget* control)
{
    if (windowsGoing == 0)
        return true;
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->property(TornDown).toBool())
            return false;
    return true;
}

}  // namespace pf
