#pragma once
// The base of every control: Control<QtBase> adds to a Qt widget the name,
// tag, place and size in window units, visibility, enabled state, colours and
// the getfocus / losefocus events that the runtime's controls share, and
// applies the common values of its design. Handlers run only while the
// control's window is whole (see pf::Window).

#include "platform/widgets/colours.h"
#include "platform/widgets/control_design.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/keys.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window.h"

#include <QFocusEvent>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace pf {

// Makes the accessible interfaces of the controls known to Qt (once); every
// control calls it when it is made (see platform/widgets/accessible.h).
void useAccessibleInterfaces();

// What every control has: its name and tag, its place and size in window
// units, visibility, enabled state and colours. `QtBase` is the Qt widget the
// control is drawn with. The unit values are kept as set, so X() after
// SetX(n) is n whatever the pixel rounding.
template <class QtBase>
class Control : public QtBase {
public:
    Control(const ControlDesign& spec, QWidget* parent)
        : QtBase(parent), spec_(spec), x_(spec.x), y_(spec.y), w_(spec.width), h_(spec.height)
    {
        QtBase::setObjectName(spec.name);
        QtBase::setProperty("bringToTop", spec.bringToTop);
        QtBase::setProperty("tabOrderNumber", spec.tabOrder);
        useAccessibleInterfaces();
        // Qt's own widgets take the design's name through Qt; the controls
        // drawn here read it from the design (their interface must not be
        // asked for before they are whole).
        if constexpr (!std::is_same_v<QtBase, QWidget>)
            if (!spec.accessibleName.isEmpty())
                QtBase::setAccessibleName(spec.accessibleName);
    }

    const QString& Name() const { return spec_.name; }
    const ControlDesign& Design() const { return spec_; }
    QString Tag() const { return tag_.isNull() ? spec_.tag : tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    void SetX(int x) { Move(x, y_); }
    void SetY(int y) { Move(x_, y); }
    void SetWidth(int w) { Resize(w, h_); }
    void SetHeight(int h) { Resize(w_, h); }
    void Move(int x, int y)
    {
        x_ = x;
        y_ = y;
        place();
    }
    void Resize(int w, int h)
    {
        w_ = w;
        h_ = h;
        place();
    }

    // The Visible property: the control's own flag, also while its window
    // is not shown.
    bool Visible() const { return !QtBase::isHidden(); }
    void SetVisible(bool on) { QtBase::setVisible(on); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on)
    {
        enabled_ = on;
        applyEnabled();
    }

    long TextColor() const { return textColor_; }
    void SetTextColor(long c)
    {
        textColor_ = c;
        applyColours();
    }
    long BackColor() const { return backColor_; }
    void SetBackColor(long c)
    {
        backColor_ = c;
        applyColours();
    }

    int TabOrder() const { return spec_.tabOrder; }

    std::function<void()> getfocus;
    std::function<void()> losefocus;

protected:
    // Applies the design values common to all controls; the concrete
    // control calls it at the end of its constructor.
    void initControl()
    {
        textColor_ = spec_.textColor;
        backColor_ = spec_.backColor;
        enabled_ = spec_.enabled;
        if (!spec_.font.face.isEmpty())
            QtBase::setFont(makeFont(spec_.font));
        if (spec_.tabOrder == 0 && (QtBase::focusPolicy() & Qt::TabFocus))
            QtBase::setFocusPolicy(Qt::ClickFocus);
        if (spec_.pointer == Pointer::HyperLink)
            QtBase::setCursor(Qt::PointingHandCursor);
        else if (spec_.pointer == Pointer::Size)
            QtBase::setCursor(Qt::SizeAllCursor);
        applyColours();
        applyEnabled();
        place();
        if (!spec_.visible)
            QtBase::hide();
    }
    // Puts the widget at the unit position and size.
    virtual void place()
    {
        QtBase::setGeometry(unitsToPixelsX(x_), unitsToPixelsY(y_), unitsToPixelsX(w_), unitsToPixelsY(h_));
    }
    // Input controls follow Qt's enabled state; passive ones override this.
    virtual void applyEnabled() { QtBase::setEnabled(enabled_); }
    virtual void applyColours();

    // Whether the control's events run its handlers now: not while its
    // window is being destroyed (see pf::Window).
    bool forwardsEvents() const { return handlersReachable(this); }

    void focusInEvent(QFocusEvent* event) override
    {
        QtBase::focusInEvent(event);
        if (getfocus && forwardsEvents())
            getfocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QtBase::focusOutEvent(event);
        if (losefocus && losefocusReportable(event->reason()) && forwardsEvents())
            losefocus();
    }

    ControlDesign spec_;
    int x_, y_, w_, h_;
    long textColor_ = colour::WindowText;
    long backColor_ = colour::TransparentBackground;
    bool enabled_ = true;
    QString tag_;
};

template <class QtBase>
void Control<QtBase>::applyColours()
{
    applyControlColours(this, textColor_, backColor_);
}

}  // namespace pf
