// The visual grid control: construction and teardown, a new data object
// (its column design properties registered in the store), and what the grid
// does when the store tells it of a change.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/cached_scroll_bar.h"
#include "platform/widgets/datawindow_internal.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace pf {

using namespace datawindow_detail;

// ---- construction and the data object -----------------------------------------------

DataWindow::DataWindow(const ControlDesign& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    // No click focus: Qt would hand the focus of a press on the scroll bar,
    // which takes none, on to the grid. The grid takes it itself when a press
    // lands on the rows (mousePressEvent).
    setFocusPolicy(spec.tabOrder > 0 ? Qt::TabFocus : Qt::NoFocus);
    border_ = spec.border;
    transparency_ = std::clamp(spec.transparency, 0, 100);
    editor_ = new Editor(this);
    editor_->hide();
    QObject::connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (boundRow_ > 0 && editchanged && forwardsEvents())
            editchanged(boundRow_, boundColumn_, text);
    });
    QObject::connect(editor_, &QLineEdit::selectionChanged, this, [this] { editorSelectionChanged(); });
    vbar_ = new CachedScrollBar(Qt::Vertical, this);
    vbar_->setFocusPolicy(Qt::NoFocus);
    vbar_->hide();
    QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
        topRow_ = value + 1;
        syncEditor(false);
        update();
    });
    store_.SetChangeListener([this] { onStoreChanged(); });
    initControl();
    setAutoFillBackground(false);
    SetVScrollBar(spec.vScroll);
    addModalObserver(this);
}

DataWindow::~DataWindow()
{
    removeModalObserver(this);
    store_.SetChangeListener({});
    // The editor goes first, while the grid is whole, and with no handler
    // left to hear of the focus it takes along.
    ue_key = nullptr;
    editchanged = nullptr;
    itemchanged = nullptr;
    itemfocuschanged = nullptr;
    getfocus = nullptr;
    losefocus = nullptr;
    clicked = nullptr;
    doubleclicked = nullptr;
    other = nullptr;
    Editor* editor = editor_;
    editor_ = nullptr;
    delete editor;
}

void DataWindow::SetDataObject(const DataWindowObject& object)
{
    {
        Busy busy(*this);
        object_ = object;
        store_.SetDataObject(object.columns);
        for (const QString& column : object.columns) {
            const DwColumn* d = object.displayOf(column);
            store_.DefineProperty(column, QStringLiteral("TabSequence"), QString::number(d ? d->tabOrder : 0));
            if (!d)
                continue;
            store_.DefineProperty(column, QStringLiteral("Color"), QString::number(d->textColor));
            store_.DefineProperty(column, QStringLiteral("Background.Color"), QString::number(d->backColor));
            store_.DefineProperty(column, QStringLiteral("Font.Face"), d->font.face);
            store_.DefineProperty(column, QStringLiteral("Font.Height"),
                                  QString::number(-static_cast<long>(std::lround(d->font.points))));
            store_.DefineProperty(column, QStringLiteral("Font.Weight"), d->font.bold ? QStringLiteral("700")
                                                                                     : QStringLiteral("400"));
            store_.DefineProperty(column, QStringLiteral("Alignment"), alignmentCode(d->alignment));
            store_.DefineProperty(column, QStringLiteral("X"), QString::number(d->x));
            store_.DefineProperty(column, QStringLiteral("Y"), QString::number(d->y));
            store_.DefineProperty(column, QStringLiteral("Width"), QString::number(d->width));
            store_.DefineProperty(column, QStringLiteral("Height"), QString::number(d->height));
            store_.DefineProperty(column, QStringLiteral("Visible"), QStringLiteral("1"));
        }
        stylesDirty_ = true;
        currentRow_ = 0;
        ++rowGeneration_;
        selected_.clear();
        topRow_ = 1;
        // The current column: the enterable one first in the tab order.
        currentColumn_.clear();
        int best = 0;
        for (const QString& column : object.columns) {
            const DwColumn* d = object.displayOf(column);
            if (d && d->tabOrder > 0 && (best == 0 || d->tabOrder < best)) {
                best = d->tabOrder;
                currentColumn_ = column;
            }
        }
    }
    rowsChanged();
}

// ---- store changes -----------------------------------------------------------------

void DataWindow::onStoreChanged()
{
    // Our own operations change rows, cells and the order, never the column
    // properties the styles are made of; a change from elsewhere may.
    if (busy_ == 0)
        stylesDirty_ = true;
    if (busy_ == 0) {
        // Changes made straight through store(): keep the current row valid.
        const long rows = store_.RowCount();
        if (rows == 0 && currentRow_ != 0) {
            currentRow_ = 0;
            ++rowGeneration_;
            selected_.clear();
        } else if (currentRow_ > rows) {
            currentRow_ = rows;
        } else if (currentRow_ == 0 && rows > 0) {
            currentRow_ = 1;
        }
        if (topRow_ > std::max(rows, 1L))
            topRow_ = std::max(rows, 1L);
        updateScrollBar();
        syncEditor(false);
    } else {
        syncEditor(false);
    }
    if (writtenCell_)
        updateCell(writtenCell_->row, writtenCell_->column);
    else
        update();
    if (busy_ == 0)
        tell(*this, GridChange::Cells);
}

void DataWindow::updateCell(long row, QStringView column)
{
    // Only the boxes that show the cell change.
    for (const Style& s : styles())
        if (s.name.compare(column, Qt::CaseInsensitive) == 0)
            update(cellRect(row, s.name));
}

}  // namespace pf
