#pragma once
// The visual grid control (DataWindow control): a pf::DataStore shown
// through a DataWindow object (platform/widgets/datawindow_object.h), rows
// stacked every detail-band height, with an in-place editor over the current
// cell and the runtime's grid events.
//
// Every event runs synchronously inside the operation or the input that
// raises it, on the UI thread.

#include "platform/engine/datastore.h"
#include "platform/services/runtime.h"
#include "platform/widgets/control_base.h"
#include "platform/widgets/datawindow_object.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QRegion>

#include <set>
#include <vector>

class QScrollBar;

namespace pf {

class DataWindow : public Control<QWidget>, public ModalObserver {
public:
    explicit DataWindow(const ControlDesign& spec, QWidget* parent = nullptr);
    ~DataWindow() override;

    // ---- data object and store -------------------------------------------
    // Replaces the object: the store gets its columns (rows, filter and sort
    // dropped), the column design properties are registered in the store, and
    // the current column becomes the enterable one with the lowest tab order.
    void SetDataObject(const DataWindowObject& object);
    const DataWindowObject& DataObject() const { return object_; }
    QString DataObjectName() const { return object_.name; }
    // Direct access; cell writes through it do not update the open editor.
    DataStore& store() { return store_; }
    const DataStore& store() const { return store_; }

    // ---- rows and cells -----------------------------------------------------
    long RowCount() const { return store_.RowCount(); }
    // Into a grid without rows, the new row becomes current (itemfocuschanged
    // runs; the current column keeps its name).
    long InsertRow(long before);
    // No rows and no current row afterwards; raises nothing. The focus of a
    // grid that has it stays, but no longer sits in a cell: the next
    // SetFocus reports its arrival in the new rows (getfocus).
    int Reset();
    Value GetItemString(long row, QStringView column) const { return store_.GetItemString(row, column); }
    // A write to the current cell also replaces the editor's text (no
    // editchanged).
    int SetItem(long row, QStringView column, const Value& value);
    int SetFilter(const QString& expression) { return store_.SetFilter(expression); }
    int Filter();
    int SetSort(const QString& keys) { return store_.SetSort(keys); }
    int Sort();
    long Find(const QString& expression, long first, long last) const { return store_.Find(expression, first, last); }
    long ImportFile(const QString& path, int firstLine = 1);
    long ImportString(const QString& text, int firstLine = 1);
    // Column properties: "as_code1.Color='255'"; painting follows at once.
    QString Modify(const QString& changes) { return store_.Modify(changes); }
    // Also "DataWindow.FirstRowOnPage", "DataWindow.LastRowOnPage".
    QString Describe(const QString& what) const;

    // ---- current cell -------------------------------------------------------
    long GetRow() const { return currentRow_; }
    // 1, or -1 for a row the grid does not have; itemfocuschanged runs when
    // the row changes.
    int SetRow(long row);
    QString GetColumnName() const { return currentColumn_; }
    int GetColumn() const;  // number of the current column from 1, 0 when none
    // 1, or -1 for an unknown column or one with tab order 0. A change runs
    // itemfocuschanged; the pending edit is not accepted, the editor shows the
    // new cell's value.
    int SetColumn(const QString& column);
    int SetColumn(int number);
    // Returns the previous tab order, -1 for an unknown column.
    int SetTabOrder(const QString& column, int tabOrder);
    int TabOrder(const QString& column) const;  // -1 unknown
    // Stores the edit text into its cell through itemchanged (see there).
    // There is something to do when the learner edited the open cell since
    // it was opened or last accepted (also when the edit gives the text the
    // cell holds), or when the cell's value differs from the edit text.
    // 1 when accepted or nothing to do, -1 when the handler rejected it.
    int AcceptText();
    QString GetText() const;  // the editor's text, "" when no cell is open
    // Selects characters of the open cell's text (start from 1); returns the
    // number selected.
    int SelectText(int start, int length);

    // ---- focus --------------------------------------------------------------
    // Focus to the grid; getfocus runs when it did not have it, or when its
    // rows were reset since the focus arrived (see Reset); never otherwise.
    // -1 when the grid is disabled.
    //
    // A press of any mouse button anywhere on the grid but its scroll bar
    // gives it the focus; a press on the scroll bar moves no focus and raises
    // no clicked. Tab reaches the grid when its design has a tab order.
    int SetFocus();
    bool HasFocus() const { return hasFocus_; }
    // No column of the data object can be entered: the grid only shows rows.
    // Such a grid lets Tab and Shift+Tab move the focus on through the
    // window's tab order, and scrolls from the keyboard: Up and Down a row,
    // PageUp and PageDown a page, Home and End (also with Ctrl) to the ends,
    // moving neither the current nor a selected row and raising nothing.
    bool showsRowsOnly() const;

    // ---- look and scrolling -------------------------------------------------------
    int SelectRow(long row, bool on);  // row 0: every row
    bool IsSelected(long row) const { return selected_.count(row) > 0; }
    // Brings the row into view and makes it current.
    int ScrollToRow(long row);
    long FirstRowOnPage() const { return RowCount() > 0 ? topRow_ : 0; }
    long LastRowOnPage() const;
    void SetVScrollBar(bool on);
    bool VScrollBar() const { return vScroll_; }
    void SetBorderStyle(Border border);
    Border BorderStyle() const { return border_; }
    void SetTransparency(int percent);
    int Transparency() const { return transparency_; }

    // ---- events -------------------------------------------------------------
    // Every key pressed while the grid or its editor has the focus, before
    // the editor sees it. Tab and Enter never reach the editor; no key does
    // when the handler moved the current cell or rebuilt the rows. Enter goes
    // no further than the grid; so do Tab and Shift+Tab, except in a grid
    // that only shows rows (see showsRowsOnly).
    std::function<long(int vk, unsigned flags)> ue_key;
    // After every change of the open cell's text by the learner.
    std::function<long(long row, const QString& column, const QString& data)> editchanged;
    // Inside AcceptText when there is an edit to accept. 0 stores
    // `data` (unless the handler wrote that cell, rebuilt the rows or moved
    // the current cell itself), 1 rejects it, 2 rejects it and puts the
    // cell's value back into the editor. Never re-entered.
    std::function<long(long row, const QString& column, const QString& data)> itemchanged;
    std::function<long(long row, const QString& column)> itemfocuschanged;
    // The grid's own getfocus (returns long, unlike the other controls').
    std::function<long()> getfocus;
    std::function<void(long row, const QString& column)> clicked;
    std::function<void(long row, const QString& column)> doubleclicked;
    // Window messages without an event of their own; only the mouse wheel
    // (522) is routed. A result of 1 means handled: the grid does not scroll.
    std::function<long(unsigned message)> other;

    // ---- ModalObserver --------------------------------------------------------
    void modalBegin() override;
    void modalEnd() override;

    // ---- geometry (pixels in the control) --------------------------------------
    QRect cellRect(long row, const QString& column) const;
    // The font a column's cells are drawn in (the grid's font for a column
    // it does not show).
    QFont cellFont(const QString& column) const;
    long rowAt(const QPoint& point) const;        // 0 outside the rows
    QString columnAt(const QPoint& point) const;  // "" when no column is there
    QLineEdit* editor() const;
    bool editorOpen() const { return boundRow_ > 0; }

    // The editor calls these.
    bool editorKey(QKeyEvent* event);
    void editorFocusIn();
    void editorFocusOut(Qt::FocusReason reason);
    void editorClicked(const QPoint& gridPoint);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void applyColours() override { update(); }

private:
    struct Style {
        QString name;
        QRect units;
        QFont font;
        QColor text;
        bool opaque = false;
        QColor back;
        DwAlign alignment = DwAlign::Left;
        int tabOrder = 0;
        Border border = Border::None;
    };
    class Editor;
    struct Busy;  // marks an operation of ours while the store tells of changes
    struct WrittenCell {  // the one cell an operation of ours is writing
        long row;
        QStringView column;
    };

    const std::vector<Style>& styles() const;
    const Style* styleOf(QStringView column) const;
    QString canonicalColumn(QStringView column) const;  // "" unknown
    bool enterable(const QString& column) const;
    QRect contentRect() const;
    int rowPixels() const;
    int headerPixels() const;
    int visibleRows() const;  // rows seen, the last one perhaps in part
    int wholeRows() const;    // rows seen whole, at least 1
    long lastTopRow() const;  // the top row that shows the last row whole
    void onStoreChanged();
    void updateCell(long row, QStringView column);  // repaints the cell's boxes only
    void syncEditor(bool reload);
    void bindEditor();
    void colourEditor(const Style& style);
    void editorSelectionChanged();
    void raiseGetFocus();
    void raiseItemFocusChanged();
    void moveCurrent(long row, const QString& column);
    void ensureVisible(long row);
    // Shows the rows from `top` on (kept between the first row and the
    // last top row): the current and selected rows stay as they are.
    void scrollTo(long top);
    bool scrollKey(const QKeyEvent& event);  // true when the key scrolled
    void updateScrollBar();
    // After the rows changed as a whole (reset, filter, sort, a new object):
    // scroll bar, editor, a repaint and the listeners.
    void rowsChanged();
    void afterRowsAdded(long before);
    long importRows(const std::function<long()>& import);
    void paintContent(QPainter& painter, const QRegion& dirty) const;
    void paintRow(QPainter& painter, long row, int top, const QRect& content, const QRegion& dirty) const;

    DataWindowObject object_;
    DataStore store_;
    mutable std::vector<Style> styles_;
    mutable QHash<QString, int> styleIndex_;  // lower-case column name -> styles_ index
    mutable bool stylesDirty_ = true;

    long currentRow_ = 0;
    QString currentColumn_;
    long topRow_ = 1;
    std::set<long> selected_;
    long rowGeneration_ = 0;  // counts resets and rebuilds of the rows

    Editor* editor_ = nullptr;
    long boundRow_ = 0;  // the cell the editor shows
    QString boundColumn_;
    bool arrivalSelection_ = false;  // the editor's text selected on arrival

    bool hasFocus_ = false;  // the grid's logical focus
    bool focusCellGone_ = false;  // reset while it had the focus
    std::vector<bool> modalStack_;

    bool inItemChanged_ = false;
    bool editedCellWritten_ = false;
    int busy_ = 0;
    const WrittenCell* writtenCell_ = nullptr;
    const QEvent* editorKeyEvent_ = nullptr;

    QScrollBar* vbar_ = nullptr;
    bool vScroll_ = false;
    Border border_ = Border::None;
    int transparency_ = 0;
    QImage layer_;  // what a transparent grid draws before it is blended
};

}  // namespace pf
