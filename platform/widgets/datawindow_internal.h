#pragma once
// What the files of the grid control (datawindow*.cpp) share and no includer
// of platform/widgets/datawindow.h needs: the in-place editor's class, the
// mark of an operation of the grid's own, and small conversions between the
// store's property texts, units and Qt values.

#include "platform/widgets/accessible.h"
#include "platform/widgets/datawindow.h"

#include <QLineEdit>

class QEvent;
class QFocusEvent;
class QMouseEvent;
class QWheelEvent;

namespace pf {

// The line edit over the current cell. It hands every key to the grid's key
// handler before it edits (editorKey), and tells the grid of its focus and
// of left clicks (editorFocusIn, editorFocusOut, editorClicked).
class DataWindow::Editor : public QLineEdit {
public:
    explicit Editor(DataWindow* grid);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;  // ignored: the grid scrolls

private:
    DataWindow* grid_;
};

// While one lives, the store's change notices come from an operation of the
// grid's own (see onStoreChanged).
struct DataWindow::Busy {
    explicit Busy(DataWindow& g) : grid(g) { ++grid.busy_; }
    ~Busy() { --grid.busy_; }
    DataWindow& grid;
};

namespace datawindow_detail {

// The codes of a column's Alignment property.
inline QString alignmentCode(DwAlign a)
{
    switch (a) {
    case DwAlign::Left: return QStringLiteral("0");
    case DwAlign::Right: return QStringLiteral("1");
    case DwAlign::Centre: return QStringLiteral("2");
    }
    return QStringLiteral("0");
}

inline DwAlign alignmentOf(const QString& code, DwAlign fallback)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok)
        return fallback;
    return n == 1 ? DwAlign::Right : n == 2 ? DwAlign::Centre : DwAlign::Left;
}

inline Qt::Alignment qtAlignment(DwAlign a)
{
    const Qt::Alignment h = a == DwAlign::Centre ? Qt::AlignHCenter : a == DwAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

// A described value, or the fallback when the store has none ("?", "!").
inline QString described(const DataStore& store, const QString& column, const char* property, const QString& fallback)
{
    const QString v = store.Describe(column + QLatin1Char('.') + QLatin1String(property));
    if (v == QLatin1String("?") || v == QLatin1String("!"))
        return fallback;
    return v;
}

inline long numberOr(const QString& text, long fallback)
{
    bool ok = false;
    const long n = text.trimmed().toLong(&ok);
    return ok ? n : fallback;
}

inline QRect unitRect(int x, int y, int w, int h)
{
    return QRect(unitsToPixelsX(x), unitsToPixelsY(y), unitsToPixelsX(w), unitsToPixelsY(h));
}

// Tells a listening assistive-technology client what changed in the grid.
inline void tell(DataWindow& grid, GridChange change)
{
    if (accessibilityListening())
        announceGridChange(grid, change);
}

}  // namespace datawindow_detail

}  // namespace pf
