// The controls of the GUI runtime over Qt Widgets.

#include "platform/widgets/controls.h"

#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/datawindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QtWidgets/qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace pf {

// ---- units, colours, fonts -------------------------------------------------

namespace {

// Converts window units, colour numbers and font designs to Qt values, and implements the controls
// that use them. A control's constructor prepares its Qt base and then calls initControl, which
// applies font, colours, enabled state and place through virtual methods. Qt signals and events
// are passed on to the std::function handlers, if one is set and the window still lets handlers
// run. The lists keep their entries in items_ and mirror each change into the Qt widget, with
// fromCode_ raised so that changes made by code run no selection handler. The last part makes,
// stacks and tab-orders the controls of a design.
double dpiScale()
{
    // Without an application or a screen the scale is 1, so units still convert as they do at 96
    // dpi. A 144 dpi screen gives 1.5.
    if (!qApp)
        return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const double dpi = screen->logicalDotsPerInchX();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// std::lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// At scale 1, 32 units across make 7 pixels and 4 units down make 1, so the same number of units
// gives different lengths across and down. 100 units across are 21.875, rounded to 22 pixels.
int unitsToPixelsX(int units) { return roundToInt(units * 7.0 / 32.0 * dpiScale()); }
int unitsToPixelsY(int units) { return roundToInt(units / 4.0 * dpiScale()); }
// The way back is not exact: 100 units become 22 pixels, and 22 pixels become 100.57, rounded to
// 101 units. Keep the unit values and derive pixels from them, not the reverse.
int pixelsToUnitsX(int pixels) { return roundToInt(pixels * 32.0 / 7.0 / dpiScale()); }
int pixelsToUnitsY(int pixels) { return roundToInt(pixels * 4.0 / dpiScale()); }

bool isTransparent(long colourNumber)
{
    return colourNumber == colour::Transparent || colourNumber == colour::TransparentBackground;
}

QColor toQColor(long colourNumber)
{
    // The palette is read at each call, so the named colours follow the application's current
    // palette. Without an application a default palette stands in.
    const QPalette palette = qApp ? QApplication::palette() : QPalette();
    switch (colourNumber) {
    case colour::WindowText:
        return palette.color(QPalette::WindowText);
    case colour::ButtonFace:
        return palette.color(QPalette::Button);
    case colour::WindowBackground:
        return palette.color(QPalette::Base);
    case colour::Desktop:
        return QColor(58, 110, 165);
    case colour::Transparent:
    case colour::TransparentBackground:
        return QColor(Qt::transparent);
    default:
        break;
    }
    // Any other number holds red in its lowest byte, then green, then blue: 255 is pure red and
    // 0xFF0000 pure blue. The mask drops higher bits, so negative numbers also give components
    // from 0 to 255.
    const unsigned long n = static_cast<unsigned long>(colourNumber) & 0xFFFFFFu;
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                  static_cast<int>((n >> 16) & 0xFF));
}

QFont makeFont(const FontSpec& spec)
{
    static const QStringList cjkFallbacks = {QStringLiteral("WenQuanYi Micro Hei"),
                                             QStringLiteral("Noto Sans CJK SC"),
                                             QStringLiteral("Microsoft YaHei")};
    QFont font;
    QStringList families;
    if (!spec.face.isEmpty())
        families << spec.face;
    // Every face gets the CJK stand-ins behind it: a Chinese face the system
    // lacks is drawn with them, and Latin faces need them for Chinese text.
    for (const QString& fallback : cjkFallbacks)
        if (!families.contains(fallback))
            families << fallback;
    font.setFamilies(families);
    // A size of zero or less falls back to 9 points, since Qt does not accept point sizes that are
    // not positive.
    font.setPointSizeF(spec.points > 0 ? spec.points : 9);
    font.setBold(spec.bold);
    return font;
}

void applyControlColours(QWidget* widget, long textColor, long backColor)
{
    // Starts from the widget's own palette so that roles not set here, and the Disabled group's
    // text colours, keep their values.
    QPalette palette = widget->palette();
    const QColor text = toQColor(textColor);
    // The text colour is the enabled look: a disabled control draws its text
    // as the platform draws disabled text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    // For a transparent background the Window role is left alone, because with auto-fill off the
    // parent shows through whatever the role holds.
    if (isTransparent(backColor)) {
        widget->setAutoFillBackground(false);
    } else {
        // Every control fills its background from the Window role; buttons
        // and check boxes would otherwise fill from Button.
        palette.setColor(QPalette::Window, toQColor(backColor));
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
    widget->update();
}

// ---- keys -------------------------------------------------------------------

int virtualKeyCode(const QKeyEvent& event)
{
    // Digits, letters and function keys run in sequence in Qt, so their codes are computed by
    // offset: the 5 of the main row gives 48 + 5 = 53, the 5 of the keypad 96 + 5 = 101, and F5
    // gives 112 + 4 = 116. Letters give the same code with and without Shift.
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // The remaining keys have no common offset and are listed one by one. Keypad keys that Qt
    // reports as arrows, Home or End get the same codes as the separate keys, since the keypad
    // flag is not looked at for them.
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits of the US layout come from their digit keys.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    // The asterisk, plus, minus, period and slash exist on the keypad and in the main block, so
    // the keypad flag picks the code. An asterisk of the main block gives 56, the code of the
    // digit 8 (48 + 8).
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // A key without a code here gives 0, and the edits still pass that to their keyup handler.
    default: return 0;
    }
}

unsigned keyFlags(const QKeyEvent& event)
{
    // The flags are combined as bits, so Shift and Ctrl held together set both. Other modifiers,
    // such as Meta and the keypad flag, are left out.
    unsigned flags = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= keyflag::Shift;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= keyflag::Ctrl;
    if (event.modifiers() & Qt::AltModifier)
        flags |= keyflag::Alt;
    return flags;
}

bool losefocusReportable(Qt::FocusReason reason)
{
    // When no widget of the application has the focus afterwards, the loss counts only if another
    // window became active or a pop-up opened. Focus that merely vanished, for example because its
    // widget was hidden with nothing to follow it, is not reported.
    return QApplication::focusWidget() != nullptr || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::PopupFocusReason;
}

bool focusLeavesTheEdit(Qt::FocusReason reason)
{
    // Stricter than losefocusReportable: opening a pop-up, such as the edit's own context menu,
    // does not end the editing, so it must not bring out the modified event.
    return reason != Qt::PopupFocusReason && losefocusReportable(reason);
}

// ---- drawing helpers ----------------------------------------------------------

int borderWidth(Border border)
{
    // These widths must stay equal to what drawBorder returns, because StaticText::textRect and
    // ClientEdge::follow reserve the room by this function while the painting is done by the
    // other.
    switch (border) {
    case Border::None: return 0;
    case Border::Box: return 1;
    case Border::Shadow: return 3;
    case Border::Raised3D:
    case Border::Lowered3D: return 2;
    }
    return 0;
}

// The border of a control or a drawn box; returns its width in pixels.
int drawBorder(QPainter& painter, const QRect& rect, Border border, const QPalette& palette)
{
    switch (border) {
    case Border::None:
        return 0;
    case Border::Box:
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both are cut
        // by one to keep the right and bottom lines inside.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
        return 1;
    case Border::Shadow:
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // The box leaves three pixels free at the right and bottom: one for its own pen and two
        // for the shadow. In a rectangle 100 wide the outline ends at column 97 and the shadow
        // fills columns 98 and 99. The strips start two pixels in, which makes the shadow look
        // offset.
        painter.drawRect(rect.adjusted(0, 0, -3, -3));
        painter.fillRect(QRect(rect.left() + 2, rect.bottom() - 1, rect.width() - 2, 2), Qt::black);
        painter.fillRect(QRect(rect.right() - 1, rect.top() + 2, 2, rect.height() - 2), Qt::black);
        painter.restore();
        return 3;
    case Border::Raised3D:
        qDrawWinPanel(&painter, rect, palette, false);
        return 2;
    case Border::Lowered3D:
        qDrawWinPanel(&painter, rect, palette, true);
        return 2;
    }
    return 0;
}

namespace {

// The clicked and doubleclicked events of a label or picture: the left button
// only, clicked when it is released over the control; the release that ends
// a double click is no further click.
void releaseClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                  const std::function<void()>& clicked)
{
    // Leaves before the flag is looked at, so releasing another button does not use up the mark of
    // a double click.
    if (event.button() != Qt::LeftButton)
        return;
    // Qt sends press, release, double click, release. The first release is the click; doubleClick
    // then sets the flag, and the last release clears it here and ends.
    if (afterDoubleClick) {
        afterDoubleClick = false;
        return;
    }
    // The handler call comes last because the handler may destroy the control, and with it the
    // flag that the reference points to.
    if (clicked && control.rect().contains(event.position().toPoint()) && handlersReachable(&control))
        clicked();
}

void doubleClick(const QWidget& control, const QMouseEvent& event, bool& afterDoubleClick,
                 const std::function<void()>& doubleclicked)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Set before the handler runs, and also when there is none, so the second release is swallowed
    // either way.
    afterDoubleClick = true;
    if (doubleclicked && handlersReachable(&control))
        doubleclicked();
}

QString filePathOf(const QString& runtimePath)
{
    QString path = runtimePath;
    // Backslashes have to become slashes first, since cleanPath works on Qt's own separator:
    // pics\old\..\a.bmp turns into pics/a.bmp.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

}  // namespace

// ---- StaticText -----------------------------------------------------------------

StaticText::StaticText(const ControlSpec& spec, QWidget* parent)
    : Control<QWidget>(spec, parent), text_(spec.text), border_(spec.border), centred_(spec.centred)
{
    // Has to run in this constructor's body rather than in the base's: only now do the virtual
    // calls inside it reach StaticText's own applyEnabled.
    initControl();
}

void StaticText::SetText(const QString& text)
{
    // Setting the same text again neither repaints nor announces anything to assistive technology.
    if (text == text_)
        return;
    const QString before = text_;
    text_ = text;
    update();
    // The announcement follows the assignment, so that whoever asks for the text in response gets
    // the new one; the old text is passed along as a copy.
    if (accessibilityListening())
        announceTextChange(*this, before, text_);
}

void StaticText::SetBorder(Border border)
{
    border_ = border;
    update();
}

void StaticText::SetCentred(bool on)
{
    centred_ = on;
    update();
}

void StaticText::SetFontSpec(const FontSpec& font)
{
    setFont(makeFont(font));
    update();
}

void StaticText::applyEnabled()
{
    // The runtime greys nothing: a disabled label keeps its look and only
    // stops taking the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
}

QRect StaticText::textRect() const
{
    // The text keeps clear of the border on all four sides: a lowered border takes 2 pixels each,
    // so a label 100 wide leaves 96. Uncovered space is worked out only for labels with a one-line
    // limit.
    const int frame = borderWidth(border_);
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    return spec_.oneLineDownTo > 0 ? uncoveredPart(inside) : inside;
}

QRect StaticText::uncoveredPart(QRect area) const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return area;
    // Siblings later in the parent's list are stacked above this label.
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<StaticText*>(this)) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        // Hidden siblings cover nothing, and a child that is a window of its own does not use this
        // parent's coordinates.
        if (!above || above->isHidden() || above->isWindow())
            continue;
        // The sibling's geometry is relative to the parent, so it is shifted into the label's
        // coordinates and clipped to what is left of the area.
        const QRect over = above->geometry().translated(-pos()).intersected(area);
        if (over.isEmpty())
            continue;
        // Only an overlap that reaches exactly one side narrows the area. With columns 0 to 99 and
        // a sibling over 80 to 119, the overlap is 80 to 99 and the area ends at 79. One in the
        // middle or across the full width changes nothing. Height is not considered: an overlap
        // one row high narrows the whole area.
        if (over.left() == area.left() && over.right() < area.right())
            area.setLeft(over.right() + 1);
        else if (over.right() == area.right() && over.left() > area.left())
            area.setRight(over.left() - 1);
    }
    return area;
}

StaticText::Line StaticText::oneLine() const
{
    const int width = textRect().width();
    QFont shown = font();
    const double largest = shown.pointSizeF();
    // A limit above the font's own size is lowered to that size, so the text is never enlarged and
    // the loop runs at least once.
    const double smallest = std::min(spec_.oneLineDownTo, largest);
    // Tries half-point steps downwards and takes the first size that fits: from 12 points with a
    // limit of 10.5 it measures 12, 11.5, 11 and 10.5.
    for (double points = largest; points >= smallest; points -= 0.5) {
        shown.setPointSizeF(points);
        if (QFontMetrics(shown).horizontalAdvance(text_) <= width)
            return {shown, text_};
    }
    // Nothing fitted, so the smallest size is used with an ellipsis. A limit off the half-point
    // steps, such as 10.2, is first measured here; elidedText returns the text whole if it fits
    // after all.
    shown.setPointSizeF(smallest);
    return {shown, QFontMetrics(shown).elidedText(text_, Qt::ElideRight, width)};
}

QFont StaticText::ShownFont() const
{
    // Goes through the same oneLine as the painting, computed anew at each call, so the answer
    // follows changes of text, size and covering siblings.
    return spec_.oneLineDownTo > 0 ? oneLine().font : font();
}

QString StaticText::ShownText() const
{
    return spec_.oneLineDownTo > 0 ? oneLine().text : text_;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    // Background and text are painted from the colour numbers, not from the palette's enabled or
    // disabled groups, which is why a disabled label looks the same.
    if (!isTransparent(backColor_))
        painter.fillRect(all, toQColor(backColor_));
    drawBorder(painter, all, border_, palette());
    painter.setPen(toQColor(textColor_));
    const int align = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    if (spec_.oneLineDownTo > 0) {
        const Line line = oneLine();
        painter.setFont(line.font);
        // TextSingleLine keeps line breaks in the text from starting a second line, in keeping
        // with the width measured in oneLine.
        painter.drawText(textRect(), align | Qt::TextSingleLine, line.text);
    } else {
        painter.setFont(font());
        painter.drawText(textRect(), align | Qt::TextWordWrap, text_);
    }
}

void StaticText::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    releaseClick(*this, *event, afterDoubleClick_, clicked);
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    doubleClick(*this, *event, afterDoubleClick_, doubleclicked);
}

// ---- CommandButton ------------------------------------------------------------

namespace {

// Name of the dynamic property on the window that pressFocusedButtonOnEnter sets and keyPressEvent
// reads; both must use the same name.
const char* const EnterPressesFocusedButton = "pfEnterPressesFocusedButton";

bool isEnter(const QKeyEvent& event)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

CommandButton::CommandButton(const ControlSpec& spec, QWidget* parent) : Control<QPushButton>(spec, parent)
{
    setText(spec.text);
    // Inside a QDialog a push button would otherwise be an automatic default and take Enter
    // without SetDefault.
    setAutoDefault(false);
    setDefault(false);
    // Qt's signal and the handler member share the name clicked; inside the lambda it means the
    // std::function. The signal also comes from click(), so the Enter and Esc paths end up here as
    // well.
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (clicked && forwardsEvents())
            clicked();
    });
    initControl();
}

// Puts this button's event filter on its current top-level window and registers it there for the
// keys its flags ask for. It runs only from SetDefault and SetCancel, so after a move to another
// window one of them has to be called again.
void CommandButton::watchWindow()
{
    QWidget* top = window();
    // A button without a parent is its own window and has no other window to watch.
    if (top == this)
        return;
    if (watched_ != top) {
        // watched_ is a QPointer and turns null when the window is destroyed, so the filter is
        // taken off only a window that still exists.
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = top;
        top->installEventFilter(this);
    }
    // The window holds one default button, and the last to register wins. An earlier one keeps
    // default_ true, and IsDefault() still says so, but eventFilter no longer finds it in the
    // property.
    if (default_)
        top->setProperty("pfDefaultButton", QVariant::fromValue(static_cast<QObject*>(this)));
    if (cancel_)
        top->setProperty("pfCancelButton", QVariant::fromValue(static_cast<QObject*>(this)));
}

void CommandButton::SetDefault(bool on)
{
    default_ = on;
    // Clears the window's entry only if it names this button; otherwise switching this one off
    // would also switch off the button that took its place. The event filter stays installed, and
    // eventFilter goes by the flags.
    if (!on && watched_ && watched_->property("pfDefaultButton").value<QObject*>() == this)
        watched_->setProperty("pfDefaultButton", QVariant());
    watchWindow();
}

void CommandButton::SetCancel(bool on)
{
    cancel_ = on;
    // Same rule as in SetDefault: an entry that meanwhile names another button is left alone.
    if (!on && watched_ && watched_->property("pfCancelButton").value<QObject*>() == this)
        watched_->setProperty("pfCancelButton", QVariant());
    watchWindow();
}

bool CommandButton::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that no control took travel up to the window, where the default
    // and cancel buttons pick up Enter and Esc.
    if (watched == watched_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isEnter(*key);
        const bool escape = key->key() == Qt::Key_Escape;
        // Several buttons may filter the same window, so a button acts only if its own flag is set
        // and the window's entry names it. That way one key press clicks one button.
        const bool mine = (enter && default_ && watched_->property("pfDefaultButton").value<QObject*>() == this)
                       || (escape && cancel_ && watched_->property("pfCancelButton").value<QObject*>() == this);
        // enabled_ is the control's own flag, while isEnabled() is also false when a parent is
        // disabled; both must allow the click.
        if (mine && enabled_ && isEnabled()) {
            click();
            // Consuming the key keeps the window from handling it too; a QDialog, for example,
            // would close on Esc.
            return true;
        }
    }
    return Control<QPushButton>::eventFilter(watched, event);
}

void pressFocusedButtonOnEnter(QWidget& window)
{
    // The property is read at each key press, so this may be called before or after the buttons
    // are made.
    window.setProperty(EnterPressesFocusedButton, true);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event) && window()->property(EnterPressesFocusedButton).toBool()) {
        // The key is accepted and the base is not called, so it does not travel on to the window,
        // where the default button would be clicked as well.
        event->accept();
        click();
        return;
    }
    Control<QPushButton>::keyPressEvent(event);
}

// ---- Picture ------------------------------------------------------------------

Picture::Picture(const ControlSpec& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    SetPictureName(spec.text);
    initControl();
}

void Picture::SetPictureName(const QString& path)
{
    path_ = path;
    // The old picture is dropped first, so a missing or unreadable file leaves nothing shown
    // rather than the previous picture. path_ keeps the path as it was given.
    pixmap_ = QPixmap();
    const QString file = filePathOf(path);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        pixmap_.load(file);  // a picture that cannot be read shows nothing
    update();
}

void Picture::applyEnabled()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
}

void Picture::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At its own size the picture starts at the top left and is cut off at the control's edge.
    // Otherwise it is stretched to the full rectangle without regard to its proportions.
    if (spec_.originalSize)
        painter.drawPixmap(0, 0, pixmap_);
    else
        painter.drawPixmap(rect(), pixmap_);
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    releaseClick(*this, *event, afterDoubleClick_, clicked);
}

void Picture::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    doubleClick(*this, *event, afterDoubleClick_, doubleclicked);
}

// ---- PictureButton ------------------------------------------------------------

PictureButton::PictureButton(const ControlSpec& spec, QWidget* parent) : Control<QPushButton>(spec, parent)
{
    setFlat(true);
    setAutoDefault(false);
    setDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (clicked && forwardsEvents())
            clicked();
    });
    SetPictureName(spec.text);
    initControl();
}

void PictureButton::SetPictureName(const QString& path)
{
    path_ = path;
    pixmap_ = QPixmap();
    const QString file = filePathOf(path);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        pixmap_.load(file);
    // An empty icon takes the former picture off the button when the new one could not be loaded.
    setIcon(pixmap_.isNull() ? QIcon() : QIcon(pixmap_));
    place();
}

void PictureButton::place()
{
    // The base has to set the geometry first, because the icon size is derived from the new
    // size(): a button of 100 by 40 pixels gets an icon area of 96 by 36, two pixels free on each
    // side.
    Control<QPushButton>::place();
    setIconSize(size() - QSize(4, 4));
}

// ---- ItemList -----------------------------------------------------------------

namespace {

bool sortsBefore(const QString& a, const QString& b)
{
    // Compares without regard to case first and uses the exact comparison only to break ties. So
    // "apple" comes before "Banana", and "Apple" just before "apple".
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

int ItemList::AddItem(const QString& text)
{
    int index = static_cast<int>(items_.size());
    if (sorted_) {
        // The search relies on items_ being in order already, so sorted_ must be set before the
        // first entry is added. Upper bound places an equal text behind those present: adding "b"
        // to "a", "c" gives index 1 and returns position 2.
        const auto at = std::upper_bound(items_.begin(), items_.end(), text, sortsBefore);
        index = static_cast<int>(at - items_.begin());
    }
    // items_ and the widget's entries must match index for index, so both get the same insertion
    // point. Callers see positions from 1.
    items_.insert(index, text);
    insertEntry(index, text);
    return index + 1;
}

int ItemList::DeleteItem(int position)
{
    // Returns -1 for a position outside the list and otherwise the number of entries left, so 0
    // means that the last one was removed.
    if (position < 1 || position > items_.size())
        return -1;
    items_.removeAt(position - 1);
    removeEntry(position - 1);
    return static_cast<int>(items_.size());
}

int ItemList::Reset()
{
    items_.clear();
    clearEntries();
    return 1;
}

int ItemList::TotalItems() const { return static_cast<int>(items_.size()); }

QString ItemList::Text(int position) const
{
    if (position < 1 || position > items_.size())
        return QString(QLatin1String(""));
    return items_.at(position - 1);
}

int ItemList::FindItem(const QString& text, int start) const
{
    // start counts from 0 here while the result counts from 1, so passing the last hit continues
    // behind it: after a hit at position 3, start 3 begins with the fourth entry. The match is on
    // the beginning of the entry, and a negative start begins at the first.
    for (int i = std::max(start, 0); i < items_.size(); ++i)
        if (items_.at(i).startsWith(text, Qt::CaseInsensitive))
            return i + 1;
    return -1;
}

int ItemList::DirList(const QString& folderPattern, int fileType)
{
    // Any other file type is refused before the list is touched.
    if (fileType != 0)
        return -1;
    QString spec = folderPattern;
    spec.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int cut = static_cast<int>(spec.lastIndexOf(QLatin1Char('/')));
    const QString folder = cut >= 0 ? spec.left(cut) : QStringLiteral(".");
    const QString pattern = cut >= 0 ? spec.mid(cut + 1) : spec;
    Reset();
    for (const QString& name : dirList(folder.isEmpty() ? QStringLiteral("/") : folder, pattern))
        AddItem(name);
    // The result is 1 even if nothing matched; TotalItems() tells whether entries were found.
    return 1;
}

// ---- DropDownList -------------------------------------------------------------

DropDownList::DropDownList(const ControlSpec& spec, QWidget* parent) : Control<QComboBox>(spec, parent)
{
    sorted_ = spec.sorted;
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // Rows that fit into the design height after 24 pixels are taken off, at least one. With 400
    // units at scale 1 and a font 16 pixels high: (100 - 24) / 18 gives 4 rows.
    setMaxVisibleItems(std::max(1, (unitsToPixelsY(spec.height) - 24) / std::max(1, fontMetrics().height() + 2)));
    // Qt emits activated when the user chooses an entry, also when it is the one already selected,
    // so the handler runs then too.
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
        if (!fromCode_ && selectionchanged && forwardsEvents())
            selectionchanged(index + 1);
    });
    for (const QString& item : spec.items)
        AddItem(item);
    setCurrentIndex(-1);
    initControl();
}

void DropDownList::place()
{
    // The design height includes the part that drops down; the closed list
    // is as high as the font needs.
    const int closed = std::min(unitsToPixelsY(h_), sizeHint().height());
    setGeometry(unitsToPixelsX(x_), unitsToPixelsY(y_), unitsToPixelsX(w_), closed);
}

void DropDownList::showPopup()
{
    QAbstractItemView* list = view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString& item : items_)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    // Beside the text: the item's margins, the list's frame and, when not
    // every entry is seen at once, its scroll bar.
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    const int scrollBar = count() > maxVisibleItems() ? list->verticalScrollBar()->sizeHint().width() : 0;
    int needed = widest + textMargin + 2 * list->frameWidth() + scrollBar;
    // The frame of the pop-up around the list.
    QWidget* popup = list->parentWidget();
    int chrome = 0;
    if (popup) {
        const QMargins frame = popup->contentsMargins();
        chrome = frame.left() + frame.right();
        if (popup->layout()) {
            const QMargins inner = popup->layout()->contentsMargins();
            chrome += inner.left() + inner.right();
        }
    }
    // The pop-up's own frame comes on top of the list's width, so it is taken off the screen width
    // before the limit is applied.
    if (const QScreen* shown = screen())
        needed = std::min(needed, shown->availableGeometry().width() - chrome);
    // Has to be set before the base opens the pop-up, which sizes itself by its list. It is worked
    // out at each opening, so changes to the entries are taken in.
    list->setMinimumWidth(std::max(0, needed));
    QComboBox::showPopup();
}

QString DropDownList::Text() const
{
    // With no entry selected the placeholder holds the text that SetText was given but did not
    // find in the list, so it is returned as the list's text.
    if (currentIndex() < 0)
        return placeholderText().isNull() ? QString(QLatin1String("")) : placeholderText();
    return currentText();
}

void DropDownList::SetText(const QString& text)
{
    fromCode_ = true;
    // The match is exact, including case, and the first of equal entries is taken. A text that is
    // not in the list selects nothing and becomes the placeholder, which Text() reads back.
    const int index = static_cast<int>(items_.indexOf(text));
    setCurrentIndex(index);
    setPlaceholderText(index < 0 ? text : QString());
    fromCode_ = false;
}

int DropDownList::SelectItem(int position)
{
    fromCode_ = true;
    // Drops a text left by an earlier SetText, which would otherwise reappear when the position is
    // outside the list and nothing is selected.
    setPlaceholderText(QString());
    const bool inside = position >= 1 && position <= items_.size();
    setCurrentIndex(inside ? position - 1 : -1);
    fromCode_ = false;
    return inside ? position : 0;
}

int DropDownList::SelectedIndex() const { return currentIndex() + 1; }

void DropDownList::insertEntry(int index, const QString& text)
{
    fromCode_ = true;
    // Read before the insertion, since insertItem may move Qt's current index. The same entry then
    // stays selected: with index 2 current, inserting at 1 makes it 3 and inserting at 4 leaves it
    // 2.
    const int current = currentIndex();
    insertItem(index, text);
    // Qt selects the first entry added to an empty list; the runtime does not.
    setCurrentIndex(current < 0 ? -1 : (index <= current ? current + 1 : current));
    fromCode_ = false;
}

void DropDownList::removeEntry(int index)
{
    fromCode_ = true;
    const int current = currentIndex();
    removeItem(index);
    // Deleting the selected entry leaves nothing selected instead of the neighbour that Qt would
    // move to. For other entries Qt shifts the current index itself.
    if (current == index)
        setCurrentIndex(-1);
    fromCode_ = false;
}

void DropDownList::clearEntries()
{
    fromCode_ = true;
    clear();
    setPlaceholderText(QString());
    setCurrentIndex(-1);
    fromCode_ = false;
}

// ---- ListBox ------------------------------------------------------------------

ListBox::ListBox(const ControlSpec& spec, QWidget* parent) : Control<QListWidget>(spec, parent)
{
    sorted_ = spec.sorted;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(spec.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(spec.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (spec.border == Border::None)
        setFrameShape(QFrame::NoFrame);
    // The handler follows the selected entry, not Qt's current one: focus
    // arriving by Tab makes the first entry current without selecting it,
    // and a click on that entry then selects it.
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int index = SelectedIndex();
        // Losing the selection gives index 0 and runs no handler; neither do changes made while
        // fromCode_ is set.
        if (!fromCode_ && index > 0 && selectionchanged && forwardsEvents())
            selectionchanged(index);
    });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (doubleclicked && forwardsEvents())
            doubleclicked(row(item) + 1);
    });
    for (const QString& item : spec.items)
        AddItem(item);
    initControl();
}

int ListBox::SelectItem(int position)
{
    fromCode_ = true;
    const bool inside = position >= 1 && position <= items_.size();
    if (inside) {
        setCurrentRow(position - 1);
    } else {
        // Current row and selection are separate in Qt, so both are cleared for a position outside
        // the list.
        setCurrentRow(-1);
        clearSelection();
    }
    fromCode_ = false;
    return inside ? position : 0;
}

int ListBox::SelectedIndex() const
{
    // Reads the selection and not the current row, because a row can be current without being
    // selected.
    const auto selected = selectedItems();
    return selected.isEmpty() ? 0 : row(selected.first()) + 1;
}

QString ListBox::SelectedItem() const
{
    const int index = SelectedIndex();
    return index > 0 ? Text(index) : QString(QLatin1String(""));
}

void ListBox::insertEntry(int index, const QString& text)
{
    fromCode_ = true;
    insertItem(index, text);
    fromCode_ = false;
}

void ListBox::removeEntry(int index)
{
    fromCode_ = true;
    // takeItem hands the item over to the caller, so it must be deleted here. Removing the
    // selected row may change the selection, which fromCode_ keeps from the handler.
    delete takeItem(index);
    fromCode_ = false;
}

void ListBox::clearEntries()
{
    fromCode_ = true;
    clear();
    fromCode_ = false;
}

// ---- SingleLineEdit -----------------------------------------------------------

SingleLineEdit::SingleLineEdit(const ControlSpec& spec, QWidget* parent) : Control<QLineEdit>(spec, parent)
{
    setText(spec.text);
    if (spec.border == Border::None)
        setFrame(false);
    // textEdited comes from the user's typing and not from setText, so texts set by code do not
    // count as changes.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    initControl();
}

void SingleLineEdit::SetText(const QString& text)
{
    setText(text);
    // Also discards an edit by the user that has not been reported yet: the text now comes from
    // code.
    changed_ = false;
}

// start counts from 1 and Qt from 0, so 1 selects from the first character; 0 and less do the
// same.
void SingleLineEdit::SelectText(int start, int length) { setSelection(std::max(start - 1, 0), length); }

void SingleLineEdit::raiseModified()
{
    if (!changed_)
        return;
    // Cleared before the handler runs: if the handler moves the focus, focusOutEvent calls this
    // method again and must not report the same change twice.
    changed_ = false;
    if (modified && forwardsEvents())
        modified();
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The change is reported first; the key then goes on up to the
        // window's default button.
        QPointer<SingleLineEdit> self(this);
        raiseModified();
        // The handler may have destroyed the edit, and then neither the base nor any member may be
        // used.
        if (!self)
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // A key held down also produces repeated releases; leaving them out gives one keyup for the
    // real release.
    if (!event->isAutoRepeat() && keyup && forwardsEvents())
        keyup(virtualKeyCode(*event), keyFlags(*event));
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<SingleLineEdit> self(this);
    // The base runs losefocus first, so that handler comes before modified. Since it may destroy
    // the edit, self is checked before members are used again.
    Control<QLineEdit>::focusOutEvent(event);
    if (self && focusLeavesTheEdit(event->reason()))
        raiseModified();
}

// ---- MultiLineEdit ------------------------------------------------------------

MultiLineEdit::MultiLineEdit(const ControlSpec& spec, QWidget* parent) : Control<QPlainTextEdit>(spec, parent)
{
    // Tab moves on to the next control instead of putting a tab character into the text.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(spec.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(spec.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // With a horizontal scroll bar lines run on; without one they wrap at the width, as the rest
    // could not be scrolled to.
    setLineWrapMode(spec.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (spec.border == Border::None)
        setFrameShape(QFrame::NoFrame);
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isModified())
            changed_ = true;
    });
    // kept_ is the source of Text() and is told of each change to the document. Changes made
    // during SetText are skipped, because SetText passes the finished document on in one step.
    QObject::connect(document(), &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
        if (!settingText_)
            kept_.follow(document()->toRawText(), at, removed, added);
    });
    SetText(spec.text);
    initControl();
}

QString MultiLineEdit::Text() const { return kept_.text(); }

void MultiLineEdit::SetText(const QString& text)
{
    settingText_ = true;
    setPlainText(kept_.reset(text));
    settingText_ = false;
    kept_.follow(document()->toRawText());
    // These flags are cleared after setPlainText, whose signals may set changed_, so that a text
    // from code does not count as an edit.
    document()->setModified(false);
    moveCursor(QTextCursor::End);
    changed_ = false;
}

void MultiLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && keyup && forwardsEvents())
        keyup(virtualKeyCode(*event), keyFlags(*event));
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<MultiLineEdit> self(this);
    Control<QPlainTextEdit>::focusOutEvent(event);
    if (self && changed_ && focusLeavesTheEdit(event->reason())) {
        // Cleared before the handler, as in SingleLineEdit. Here leaving the field is what reports
        // the change; Enter belongs to the text.
        changed_ = false;
        if (modified && forwardsEvents())
            modified();
    }
}

// ---- CheckBox -----------------------------------------------------------------

CheckBox::CheckBox(const ControlSpec& spec, QWidget* parent) : Control<QCheckBox>(spec, parent)
{
    setText(spec.text);
    setChecked(spec.checked);
    // QAbstractButton::clicked comes only from the learner (or click()),
    // after the state has changed.
    QObject::connect(this, &QCheckBox::clicked, this, [this] {
        if (clicked && forwardsEvents())
            clicked();
    });
    initControl();
}

// Qt does not emit clicked for setChecked, so setting the state from code runs no handler.
void CheckBox::SetChecked(bool on) { setChecked(on); }

// ---- GroupBox -----------------------------------------------------------------

GroupBox::GroupBox(const ControlSpec& spec, QWidget* parent)
    : Control<QWidget>(spec, parent), text_(spec.text), transparency_(std::clamp(spec.transparency, 0, 100))
{
    // The mouse goes through to what lies beneath, so a frame drawn around other controls does not
    // take their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    initControl();
    // Must come after initControl, whose applyColours switches the automatic fill on for an opaque
    // colour. That fill would ignore the transparency, which paintEvent applies to its own.
    setAutoFillBackground(false);
}

void GroupBox::SetText(const QString& text)
{
    text_ = text;
    update();
}

void GroupBox::paintEvent(QPaintEvent*)
{
    if (transparency_ >= 100)
        return;
    QPainter painter(this);
    // Transparency is given in per cent: 30 paints with an opacity of 0.7. At 100 nothing is
    // painted, caption included.
    painter.setOpacity(1.0 - transparency_ / 100.0);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // The top line starts at half the caption's height and so runs through its middle: at a font
    // height of 16 it lies at row 8.
    const int top = text_.isEmpty() ? 1 : metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    if (!isTransparent(backColor_))
        painter.fillRect(rect(), toQColor(backColor_));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    // A second, lighter frame shifted by one pixel gives the line an engraved look.
    painter.drawRect(frame.translated(1, 1));
    if (!text_.isEmpty()) {
        const int textWidth = metrics.horizontalAdvance(text_);
        // The caption box is 4 pixels wider than the text, which leaves 2 on each side once
        // centred. Filling it with the parent's background interrupts the frame behind the words.
        const QRect caption(8, 0, textWidth + 4, metrics.height());
        painter.fillRect(caption, parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                 : palette().color(QPalette::Window));
        painter.setPen(toQColor(textColor_));
        painter.drawText(caption, Qt::AlignCenter, text_);
    }
}

// ---- Rectangle ----------------------------------------------------------------

Rectangle::Rectangle(const ControlSpec& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    initControl();
    // paintEvent fills the area itself, so the automatic fill that initControl may have switched
    // on is turned off again.
    setAutoFillBackground(false);
}

// A disabled rectangle lets the mouse through; Qt's own enabled state is not changed.
void Rectangle::applyEnabled() { setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_); }

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isTransparent(backColor_))
        painter.fillRect(rect(), toQColor(backColor_));
    painter.setPen(QPen(toQColor(textColor_), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- ClientEdge ---------------------------------------------------------------

ClientEdge::ClientEdge(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("clientEdge"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    // The window must not be null. It is watched for size changes, since this widget is no part of
    // a layout that would resize it.
    window->installEventFilter(this);
    follow();
}

void ClientEdge::follow()
{
    const QRect all = parentWidget()->rect();
    setGeometry(all);
    const int edge = borderWidth(Border::Lowered3D);
    // Only the edge itself belongs to the widget, so repainting the
    // controls inside never repaints it.
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(edge, edge, -edge, -edge))));
    // Raised at each adjustment, so that the edge lies above the controls that are there at that
    // time.
    raise();
}

bool ClientEdge::eventFilter(QObject* watched, QEvent* event)
{
    // The window already has its new size when the event arrives. The event is not consumed, so
    // the window handles it as well.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void ClientEdge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBorder(painter, rect(), Border::Lowered3D, palette());
}

// ---- factory, stacking, tab order -------------------------------------------------

QWidget* createControl(const ControlSpec& spec, QWidget* parent)
{
    // The switch has no default, so a compiler can warn when a new kind has no case. The parent
    // passed on owns the new control.
    switch (spec.kind) {
    case ControlKind::StaticText: return new StaticText(spec, parent);
    case ControlKind::CommandButton: return new CommandButton(spec, parent);
    case ControlKind::Picture: return new Picture(spec, parent);
    case ControlKind::PictureButton: return new PictureButton(spec, parent);
    case ControlKind::DropDownList: return new DropDownList(spec, parent);
    case ControlKind::ListBox: return new ListBox(spec, parent);
    case ControlKind::SingleLineEdit:
    case ControlKind::EditMask: return new SingleLineEdit(spec, parent);
    case ControlKind::MultiLineEdit: return new MultiLineEdit(spec, parent);
    case ControlKind::CheckBox: return new CheckBox(spec, parent);
    case ControlKind::GroupBox: return new GroupBox(spec, parent);
    case ControlKind::Rectangle: return new Rectangle(spec, parent);
    case ControlKind::DataWindow: return new DataWindow(spec, parent);
    }
    return nullptr;
}

void stackControls(const std::vector<QWidget*>& creationOrder)
{
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it)
        if (*it)
            (*it)->raise();
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it)
        if (*it && (*it)->property("bringToTop").toBool())
            (*it)->raise();
}

void orderTabs(const std::vector<QWidget*>& controls)
{
    std::vector<QWidget*> chain;
    for (QWidget* w : controls)
        if (w && w->property("tabOrderNumber").toInt() > 0)
            chain.push_back(w);
    std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
        return a->property("tabOrderNumber").toInt() < b->property("tabOrderNumber").toInt();
    });
    // Links neighbours from front to back, as setTabOrder requires: tab numbers 30, 10, 0, 20 give
    // the pairs 10 to 20 and 20 to 30. With fewer than two controls nothing is linked.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

ControlSet::ControlSet(const std::vector<ControlSpec>& design, QWidget* parent)
{
    std::vector<QWidget*> order;
    order.reserve(design.size());
    for (const ControlSpec& spec : design) {
        QWidget* control = createControl(spec, parent);
        made_.emplace_back(spec.name, control);
        order.push_back(control);
    }
    // Stacking and tab order need the whole list, so they follow only after the last control has
    // been made.
    stackControls(order);
    orderTabs(order);
}

QWidget* ControlSet::find(const QString& name) const
{
    for (const auto& [controlName, control] : made_)
        if (controlName == name)
            return control;
    return nullptr;
}

}  // namespace pf
