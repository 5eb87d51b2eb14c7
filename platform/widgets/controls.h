#pragma once
// Controls of the GUI runtime over Qt Widgets: static text, command button,
// picture, picture button, drop-down list, list box, single-line and
// multi-line edit, check box, group box. Positions and sizes are in window
// units; colours are the runtime's numbers (red in the low byte; numbers with
// a high byte set name system colours or transparency).

#include "platform/widgets/kept_text.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "platform/widgets/window.h"

#include <functional>
#include <type_traits>
#include <vector>

class QFont;
class QColor;
class QKeyEvent;

namespace pf {

// ---- units, colours, fonts -------------------------------------------------

// Window units to pixels: about 7/32 px per unit across and 1/4 px down at
// 96 dpi, scaled with the screen's logical dpi.
int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

namespace colour {
constexpr long Red = 255;
constexpr long Black = 0;
constexpr long Blue = 16711680;
constexpr long White = 16777215;
constexpr long DarkRed = 128;
constexpr long LightBlue = 15780518;
constexpr long WindowText = 33554432;
constexpr long ButtonFace = 67108864;
constexpr long Transparent = 536870912;
constexpr long WindowBackground = 1073741824;
constexpr long Desktop = 134217729;
constexpr long TransparentBackground = 553648127;
}  // namespace colour

bool isTransparent(long colourNumber);
// The colour a number names; system colours come from the application palette.
QColor toQColor(long colourNumber);

struct FontSpec {
    QString face;      // "宋体", "微软雅黑", "黑体", "Arial", "Tahoma", "Consolas"
    double points = 9;
    bool bold = false;
};
// The font for a face; a Chinese face the system lacks is stood in for by an
// installed CJK face.
QFont makeFont(const FontSpec& spec);

// ---- design values ---------------------------------------------------------

enum class ControlKind {
    StaticText, CommandButton, Picture, PictureButton, DropDownList, ListBox,
    SingleLineEdit, MultiLineEdit, EditMask, CheckBox, GroupBox, Rectangle, DataWindow
};

enum class Pointer { Arrow, HyperLink, Size };
enum class Border { None, Box, Raised3D, Lowered3D, Shadow };

// One control as a window's definition gives it.
struct ControlSpec {
    QString name;
    ControlKind kind = ControlKind::StaticText;
    int x = 0, y = 0, width = 0, height = 0;  // window units
    QString text;                              // caption, design text or picture path
    FontSpec font;
    long textColor = colour::WindowText;
    long backColor = colour::TransparentBackground;
    int tabOrder = 0;                          // 0: never takes the focus by Tab
    bool enabled = true;
    bool visible = true;
    bool bringToTop = false;
    bool centred = false;                      // text alignment
    bool originalSize = false;                 // picture shown at its own size
    bool sorted = false;                       // lists
    bool vScroll = false, hScroll = false;
    bool checked = false;                      // check box
    Border border = Border::None;
    Pointer pointer = Pointer::Arrow;
    int transparency = 0;                      // per cent
    double oneLineDownTo = 0;                  // static text: see StaticText
    QStringList items;                         // list entries at design
    QString tag;
    QString accessibleName;                    // what assistive technology calls it
};

// ---- keys -------------------------------------------------------------------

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

// ---- controls ---------------------------------------------------------------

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
    Control(const ControlSpec& spec, QWidget* parent)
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
    const ControlSpec& Design() const { return spec_; }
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

    ControlSpec spec_;
    int x_, y_, w_, h_;
    long textColor_ = colour::WindowText;
    long backColor_ = colour::TransparentBackground;
    bool enabled_ = true;
    QString tag_;
};

// The width in pixels of a border, as drawBorder draws it.
int borderWidth(Border border);
// Draws the border of a control or of a drawn box; returns its width in
// pixels.
int drawBorder(QPainter& painter, const QRect& rect, Border border, const QPalette& palette);

// Sets the palette roles of a widget from the runtime's colour numbers; a
// transparent background leaves the parent showing through.
void applyControlColours(QWidget* widget, long textColor, long backColor);

template <class QtBase>
void Control<QtBase>::applyColours()
{
    applyControlColours(this, textColor_, backColor_);
}

// A text label. A disabled static text still draws in its own colours; it
// only lets mouse input through to what lies below. Its text wraps at the
// label's width, unless the design gives a smallest size (oneLineDownTo):
// then it stays on one line, drawn in the largest font from the design size
// down to that size (in half points) that fits the width, and a text that
// fits at none of them is cut short with "…". Such a one-line text keeps to
// the part of the label that no control stacked above it covers at either
// end, so a button laid over the end of a label never hides the text.
class StaticText : public Control<QWidget> {
public:
    explicit StaticText(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    // What is drawn: the font and the text as shown (cut short or whole).
    QFont ShownFont() const;
    QString ShownText() const;
    Border BorderStyle() const { return border_; }
    void SetBorder(Border border);
    bool Centred() const { return centred_; }
    void SetCentred(bool on);
    void SetFontSpec(const FontSpec& font);

    std::function<void()> clicked;
    std::function<void()> doubleclicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }

private:
    struct Line {
        QFont font;
        QString text;
    };
    Line oneLine() const;
    QRect textRect() const;
    QRect uncoveredPart(QRect area) const;

    QString text_;
    Border border_;
    bool centred_;
    bool afterDoubleClick_ = false;
};

// A push button. It is never an automatic default: Enter and Esc click it
// only after the window has made it its default or cancel button.
class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return QPushButton::text(); }
    void SetText(const QString& text) { setText(text); }
    // Enter anywhere in the window clicks the default button, Esc the cancel
    // button, while it is enabled, also when it lies out of sight. Keys that
    // a control takes itself (the grid's Enter, a multi-line edit's Enter,
    // in a tool window a focused button's Enter) do not reach it.
    void SetDefault(bool on);
    void SetCancel(bool on);
    bool IsDefault() const { return default_; }
    bool IsCancel() const { return cancel_; }

    std::function<void()> clicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchWindow();
    bool default_ = false;
    bool cancel_ = false;
    QPointer<QWidget> watched_;
};

// The desktop key convention of a tool window: Enter on a focused command
// button presses that button; the window's default button takes Enter only
// from the other controls. A window that does not ask for it (the practice
// window) leaves Enter on a button to its default button, and with none
// Enter and Esc click nothing.
void pressFocusedButtonOnEnter(QWidget& window);

// A picture, stretched to the control's size unless the design asks for its
// own size. A missing file shows nothing.
class Picture : public Control<QWidget> {
public:
    explicit Picture(const ControlSpec& spec, QWidget* parent = nullptr);
    QString PictureName() const { return path_; }
    // Relative names ("\x5c" or "/" separated) are taken from the current folder.
    void SetPictureName(const QString& path);
    bool HasPicture() const { return !pixmap_.isNull(); }

    std::function<void()> clicked;
    std::function<void()> doubleclicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }

private:
    QString path_;
    QPixmap pixmap_;
    bool afterDoubleClick_ = false;
};

// A flat button showing a picture (and its text, if any).
class PictureButton : public Control<QPushButton> {
public:
    explicit PictureButton(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return QPushButton::text(); }
    void SetText(const QString& text) { setText(text); }
    QString PictureName() const { return path_; }
    void SetPictureName(const QString& path);

    std::function<void()> clicked;

protected:
    void place() override;

private:
    QString path_;
    QPixmap pixmap_;
};

// The list operations shared by the drop-down list and the list box.
// Positions count from 1.
class ItemList {
public:
    virtual ~ItemList() = default;
    // Adds an entry; in a sorted list it goes to its place in the order.
    // Returns its position.
    int AddItem(const QString& text);
    // Removes the entry at a position; the number of entries left, or -1
    // for a position outside the list.
    int DeleteItem(int position);
    int Reset();  // 1
    int TotalItems() const;
    QString Text(int position) const;  // "" outside the list
    // Begins-with search (case ignored) of the entries after `start`
    // (0: from the first); the position found, or -1. An empty text finds
    // the first entry after `start`.
    int FindItem(const QString& text, int start) const;
    // Replaces the entries with the ordinary read-write files that match
    // "folder\pattern" (type 0: files only). 1, or -1 for a type other than 0.
    int DirList(const QString& folderPattern, int fileType = 0);
    bool Sorted() const { return sorted_; }

protected:
    virtual void insertEntry(int index, const QString& text) = 0;
    virtual void removeEntry(int index) = 0;
    virtual void clearEntries() = 0;
    bool sorted_ = false;
    QStringList items_;
};

// A drop-down list the learner can only pick from.
class DropDownList : public Control<QComboBox>, public ItemList {
public:
    explicit DropDownList(const ControlSpec& spec, QWidget* parent = nullptr);
    using ItemList::Text;
    // The current entry's text; "" when none is selected (or the text that
    // SetText gave when it matched no entry).
    QString Text() const;
    // Selects the entry with exactly this text, or shows the text with no
    // entry selected.
    void SetText(const QString& text);
    // Selects the entry at `position` and returns it; outside the list
    // nothing is selected, the text is empty and 0 is returned. Runs no
    // handler.
    int SelectItem(int position);
    int SelectedIndex() const;  // 0 when none

    // The learner chose an entry (with the mouse or the keys); `index` from 1.
    std::function<void(int index)> selectionchanged;

    // Opens the list as wide as its longest entry (never narrower than the
    // control, never wider than the screen), whatever the style.
    void showPopup() override;

protected:
    void place() override;
    void insertEntry(int index, const QString& text) override;
    void removeEntry(int index) override;
    void clearEntries() override;

private:
    bool fromCode_ = false;
};

class ListBox : public Control<QListWidget>, public ItemList {
public:
    explicit ListBox(const ControlSpec& spec, QWidget* parent = nullptr);
    using ItemList::Text;
    // Selects position `position` (0 or outside: nothing selected) and
    // returns it, or 0. Runs no handler.
    int SelectItem(int position);
    int SelectedIndex() const;     // 0 when none
    QString SelectedItem() const;  // "" when none

    // The learner selected another entry, with a click on it or the keys;
    // `index` from 1. The focus arriving in the list (Tab, a click beside
    // the entries, the window opening) selects nothing and runs nothing.
    std::function<void(int index)> selectionchanged;
    std::function<void(int index)> doubleclicked;

protected:
    void insertEntry(int index, const QString& text) override;
    void removeEntry(int index) override;
    void clearEntries() override;

private:
    bool fromCode_ = false;
};

// A single-line edit. `modified` runs when the learner has changed the text
// and presses Enter (before any default button is clicked) or the focus
// leaves for another control or window (not for a pop-up such as its
// context menu); `keyup` runs at every key release with the virtual-key code.
class SingleLineEdit : public Control<QLineEdit> {
public:
    explicit SingleLineEdit(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return QLineEdit::text(); }
    // Sets the text from code: not a change that raises `modified`.
    void SetText(const QString& text);
    void SelectText(int start, int length);

    std::function<void()> modified;
    std::function<void(int vk, unsigned flags)> keyup;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void raiseModified();
    bool changed_ = false;
};

// A multi-line edit. Text() gives the text set by code with the learner's
// edits: every character the learner did not change comes back as it was
// set (non-breaking spaces, each line end as CR LF, lone LF or lone CR); a
// line break the learner enters is CR LF. So typing a character and erasing
// it gives the set text again.
class MultiLineEdit : public Control<QPlainTextEdit> {
public:
    explicit MultiLineEdit(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);

    std::function<void()> modified;
    std::function<void(int vk, unsigned flags)> keyup;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    KeptText kept_;
    bool settingText_ = false;
    bool changed_ = false;
};

// A check box; `clicked` runs after the learner toggled it, never for
// SetChecked.
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return QCheckBox::text(); }
    void SetText(const QString& text) { setText(text); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);

    std::function<void()> clicked;
};

// A frame with an optional caption, drawn only when not fully transparent.
// It never takes mouse input, so it lies harmlessly below its controls.
class GroupBox : public Control<QWidget> {
public:
    explicit GroupBox(const ControlSpec& spec, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    int Transparency() const { return transparency_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void applyEnabled() override {}
    void applyColours() override { update(); }

private:
    QString text_;
    int transparency_;
};

// A filled rectangle: fill from the background colour, line from the text
// colour.
class Rectangle : public Control<QWidget> {
public:
    explicit Rectangle(const ControlSpec& spec, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }
};

// The sunken edge around a window's client area, drawn above the window's
// controls (which lie inside it). It follows the window's size and takes no
// input and no focus.
class ClientEdge : public QWidget {
public:
    explicit ClientEdge(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void follow();
};

// A window's controls made from its design: created in creation order,
// stacked and put in tab order; the window then binds its members by name.
class ControlSet {
public:
    ControlSet(const std::vector<ControlSpec>& design, QWidget* parent);
    QWidget* find(const QString& name) const;  // nullptr when the design has none
    template <class T>
    void bind(const char* name, T*& member) const
    {
        member = dynamic_cast<T*>(find(QString::fromLatin1(name)));
        Q_ASSERT(member);
    }

private:
    std::vector<std::pair<QString, QWidget*>> made_;
};

// Makes the control that a spec describes (a DataWindow for
// ControlKind::DataWindow, a SingleLineEdit for EditMask).
QWidget* createControl(const ControlSpec& spec, QWidget* parent);

// Stacking of overlapping controls: a control earlier in the creation
// order lies above later ones, except the controls brought to the top
// (property "bringToTop", set from the spec), which lie above all.
void stackControls(const std::vector<QWidget*>& creationOrder);
// Tab order from the controls' tab numbers (property "tabOrderNumber");
// controls with 0 are left out of the Tab chain.
void orderTabs(const std::vector<QWidget*>& controls);

}  // namespace pf
