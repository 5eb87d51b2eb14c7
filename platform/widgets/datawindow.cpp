// The visual grid control.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/accessible.h"
#include "platform/widgets/cached_scroll_bar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtWidgets/qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

constexpr unsigned WheelMessage = 522;

QString alignmentCode(DwAlign a)
{
    switch (a) {
    case DwAlign::Left: return QStringLiteral("0");
    case DwAlign::Right: return QStringLiteral("1");
    case DwAlign::Centre: return QStringLiteral("2");
    }
    return QStringLiteral("0");
}

DwAlign alignmentOf(const QString& code, DwAlign fallback)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok)
        return fallback;
    return n == 1 ? DwAlign::Right : n == 2 ? DwAlign::Centre : DwAlign::Left;
}

Qt::Alignment qtAlignment(DwAlign a)
{
    const Qt::Alignment h = a == DwAlign::Centre ? Qt::AlignHCenter : a == DwAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

// A described value, or the fallback when the store has none ("?", "!").
QString described(const DataStore& store, const QString& column, const char* property, const QString& fallback)
{
    const QString v = store.Describe(column + QLatin1Char('.') + QLatin1String(property));
    if (v == QLatin1String("?") || v == QLatin1String("!"))
        return fallback;
    return v;
}

long numberOr(const QString& text, long fallback)
{
    bool ok = false;
    const long n = text.trimmed().toLong(&ok);
    return ok ? n : fallback;
}

QRect unitRect(int x, int y, int w, int h)
{
    return QRect(unitsToPixelsX(x), unitsToPixelsY(y), unitsToPixelsX(w), unitsToPixelsY(h));
}

// Tells a listening assistive-technology client what changed in the grid.
void tell(DataWindow& grid, GridChange change)
{
    if (accessibilityListening())
        announceGridChange(grid, change);
}

}  // namespace

// ---- editor ---------------------------------------------------------------------------

class DataWindow::Editor : public QLineEdit {
public:
    explicit Editor(DataWindow* grid) : QLineEdit(grid), grid_(grid)
    {
        setFrame(false);
        setAttribute(Qt::WA_MacShowFocusRect, false);
        setAutoFillBackground(true);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            // The grid's key handler sees every plain key first; no window
            // shortcut takes one from it.
            const auto* key = static_cast<QKeyEvent*>(e);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                e->accept();
                return true;
            }
        }
        if (e->type() == QEvent::KeyPress) {
            QPointer<Editor> self(this);
            if (grid_->editorKey(static_cast<QKeyEvent*>(e)))
                return true;
            if (!self)
                return true;
            grid_->editorKeyEvent_ = e;
            const bool result = QLineEdit::event(e);
            // An ignored key travels on to the grid, which clears the mark.
            if (e->isAccepted())
                grid_->editorKeyEvent_ = nullptr;
            return result;
        }
        return QLineEdit::event(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        grid_->editorFocusIn();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        grid_->editorFocusOut(e->reason());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QPointer<Editor> self(this);
        if (e->button() == Qt::LeftButton)
            grid_->editorClicked(mapToParent(e->position().toPoint()));
        if (self)
            QLineEdit::mousePressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    DataWindow* grid_;
};

struct DataWindow::Busy {
    explicit Busy(DataWindow& g) : grid(g) { ++grid.busy_; }
    ~Busy() { --grid.busy_; }
    DataWindow& grid;
};

// ---- construction ---------------------------------------------------------------------

DataWindow::DataWindow(const ControlSpec& spec, QWidget* parent) : Control<QWidget>(spec, parent)
{
    setFocusPolicy(spec.tabOrder > 0 ? Qt::StrongFocus : Qt::ClickFocus);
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

QLineEdit* DataWindow::editor() const { return editor_; }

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
    updateScrollBar();
    syncEditor(true);
    update();
    tell(*this, GridChange::Rows);
}

// ---- styles ---------------------------------------------------------------------------

const std::vector<DataWindow::Style>& DataWindow::styles() const
{
    if (!stylesDirty_)
        return styles_;
    styles_.clear();
    styleIndex_.clear();
    for (const DwObject& o : object_.objects) {
        const auto* d = std::get_if<DwColumn>(&o);
        if (!d)
            continue;
        Style s;
        s.name = d->name;
        const QString& c = d->name;
        s.units = QRect(numberOr(described(store_, c, "X", {}), d->x), numberOr(described(store_, c, "Y", {}), d->y),
                        numberOr(described(store_, c, "Width", {}), d->width),
                        numberOr(described(store_, c, "Height", {}), d->height));
        FontSpec font = d->font;
        font.face = described(store_, c, "Font.Face", d->font.face);
        const long height = numberOr(described(store_, c, "Font.Height", {}), 0);
        if (height != 0)
            font.points = std::abs(static_cast<double>(height));  // -20: 20 points
        font.bold = numberOr(described(store_, c, "Font.Weight", {}), d->font.bold ? 700 : 400) >= 600;
        s.font = makeFont(font);
        s.text = toQColor(numberOr(described(store_, c, "Color", {}), d->textColor));
        const long back = numberOr(described(store_, c, "Background.Color", {}), d->backColor);
        s.opaque = !isTransparent(back);
        s.back = toQColor(back);
        s.alignment = alignmentOf(described(store_, c, "Alignment", {}), d->alignment);
        s.tabOrder = static_cast<int>(numberOr(described(store_, c, "TabSequence", {}), d->tabOrder));
        s.border = d->border;
        styleIndex_.insert(c.toLower(), static_cast<int>(styles_.size()));
        styles_.push_back(std::move(s));
    }
    stylesDirty_ = false;
    return styles_;
}

const DataWindow::Style* DataWindow::styleOf(QStringView column) const
{
    const auto& all = styles();
    const auto it = styleIndex_.constFind(column.toString().toLower());
    return it == styleIndex_.constEnd() ? nullptr : &all[static_cast<std::size_t>(*it)];
}

QString DataWindow::canonicalColumn(QStringView column) const
{
    const int i = store_.ColumnIndex(column);
    return i < 0 ? QString() : store_.Columns().at(i);
}

int DataWindow::TabOrder(const QString& column) const
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty())
        return -1;
    return static_cast<int>(numberOr(described(store_, name, "TabSequence", {}), 0));
}

bool DataWindow::enterable(const QString& column) const
{
    return !column.isEmpty() && styleOf(column) != nullptr && TabOrder(column) > 0;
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

// ---- rows ------------------------------------------------------------------------------

void DataWindow::afterRowsAdded(long rowsBefore)
{
    tell(*this, GridChange::Rows);
    updateScrollBar();
    if (rowsBefore == 0 && RowCount() > 0 && currentRow_ == 0) {
        currentRow_ = 1;
        syncEditor(true);
        raiseItemFocusChanged();
    } else {
        syncEditor(false);
    }
    update();
}

long DataWindow::InsertRow(long before)
{
    const long rowsBefore = RowCount();
    long row;
    {
        Busy busy(*this);
        row = store_.InsertRow(before);
    }
    if (row < 0)
        return row;
    afterRowsAdded(rowsBefore);
    return row;
}

int DataWindow::Reset()
{
    // The cell that held the focus goes with its row.
    if (hasFocus_)
        focusCellGone_ = true;
    {
        Busy busy(*this);
        store_.Reset();
        currentRow_ = 0;
        ++rowGeneration_;
        selected_.clear();
        topRow_ = 1;
    }
    updateScrollBar();
    syncEditor(true);
    update();
    tell(*this, GridChange::Rows);
    return 1;
}

long DataWindow::ImportFile(const QString& path, int firstLine)
{
    return importRows([&] { return store_.ImportFile(path, firstLine); });
}

long DataWindow::ImportString(const QString& text, int firstLine)
{
    return importRows([&] { return store_.ImportString(text, firstLine); });
}

long DataWindow::importRows(const std::function<long()>& import)
{
    const long rowsBefore = RowCount();
    long added;
    {
        Busy busy(*this);
        added = import();
    }
    if (added > 0)
        afterRowsAdded(rowsBefore);
    return added;
}

int DataWindow::SetItem(long row, QStringView column, const Value& value)
{
    int result;
    {
        Busy busy(*this);
        const WrittenCell written{row, column};
        writtenCell_ = &written;
        result = store_.SetItem(row, column, value);
        writtenCell_ = nullptr;
    }
    if (result != 1)
        return result;
    tell(*this, GridChange::Cells);
    if (inItemChanged_ && row == boundRow_ && column.compare(boundColumn_, Qt::CaseInsensitive) == 0)
        editedCellWritten_ = true;
    if (boundRow_ > 0 && row == boundRow_ && column.compare(boundColumn_, Qt::CaseInsensitive) == 0)
        editor_->setText(value.value_or(QString()));  // setText raises no textEdited
    return result;
}

int DataWindow::Filter()
{
    int result;
    {
        Busy busy(*this);
        result = store_.Filter();
        selected_.clear();
        topRow_ = 1;
        const long rows = store_.RowCount();
        currentRow_ = rows == 0 ? 0 : std::clamp(currentRow_, 1L, rows);
    }
    updateScrollBar();
    syncEditor(true);
    update();
    tell(*this, GridChange::Rows);
    return result;
}

int DataWindow::Sort()
{
    int result;
    {
        Busy busy(*this);
        result = store_.Sort();
        selected_.clear();
        topRow_ = 1;
    }
    updateScrollBar();
    syncEditor(true);
    update();
    tell(*this, GridChange::Rows);
    return result;
}

QString DataWindow::Describe(const QString& what) const
{
    const QString key = what.trimmed().toLower();
    if (key == QLatin1String("datawindow.firstrowonpage"))
        return QString::number(FirstRowOnPage());
    if (key == QLatin1String("datawindow.lastrowonpage"))
        return QString::number(LastRowOnPage());
    if (key == QLatin1String("datawindow.detail.height"))
        return QString::number(object_.detailHeight);
    return store_.Describe(what);
}

// ---- current cell ---------------------------------------------------------------------

void DataWindow::raiseItemFocusChanged()
{
    tell(*this, GridChange::Current);
    if (itemfocuschanged && forwardsEvents())
        itemfocuschanged(currentRow_, currentColumn_);
}

int DataWindow::SetRow(long row)
{
    if (row < 1 || row > RowCount())
        return -1;
    if (row == currentRow_)
        return 1;
    currentRow_ = row;
    ensureVisible(row);
    syncEditor(true);
    raiseItemFocusChanged();
    return 1;
}

int DataWindow::GetColumn() const
{
    const int i = store_.ColumnIndex(currentColumn_);
    return currentColumn_.isEmpty() || i < 0 ? 0 : i + 1;
}

int DataWindow::SetColumn(const QString& column)
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty() || !enterable(name))
        return -1;
    if (name == currentColumn_)
        return 1;
    currentColumn_ = name;
    syncEditor(true);
    raiseItemFocusChanged();
    return 1;
}

int DataWindow::SetColumn(int number)
{
    if (number < 1 || number > store_.Columns().size())
        return -1;
    return SetColumn(store_.Columns().at(number - 1));
}

int DataWindow::SetTabOrder(const QString& column, int tabOrder)
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty())
        return -1;
    const int previous = TabOrder(name);
    {
        Busy busy(*this);
        store_.DefineProperty(name, QStringLiteral("TabSequence"), QString::number(std::max(tabOrder, 0)));
    }
    stylesDirty_ = true;
    syncEditor(false);
    return previous;
}

int DataWindow::AcceptText()
{
    if (inItemChanged_)
        return 1;  // a commit asked for by the item-changed handler itself
    if (boundRow_ <= 0)
        return 1;
    const long row = boundRow_;
    const QString column = boundColumn_;
    const QString data = editor_->text();
    // An edit by the learner counts even when it gives the text the cell
    // holds (the character a reopened cell shows, entered once more).
    if (!editor_->isModified() && data == store_.GetItemString(row, column).value_or(QString()))
        return 1;
    const auto settled = [&] {
        if (boundRow_ == row && boundColumn_ == column)
            editor_->setModified(false);
    };
    if (itemchanged && forwardsEvents()) {
        const long generation = rowGeneration_;
        const long rowBefore = currentRow_;
        const QString columnBefore = currentColumn_;
        QPointer<DataWindow> self(this);
        inItemChanged_ = true;
        editedCellWritten_ = false;
        const long result = itemchanged(row, column, data);
        if (!self)
            return -1;
        inItemChanged_ = false;
        if (result == 1)
            return -1;  // the edit stays pending
        if (result == 2) {
            if (boundRow_ == row && boundColumn_ == column)
                editor_->setText(store_.GetItemString(row, column).value_or(QString()));
            return 1;
        }
        // The handler placed what belongs there itself.
        if (editedCellWritten_ || generation != rowGeneration_ || rowBefore != currentRow_
            || columnBefore != currentColumn_) {
            settled();
            return 1;
        }
    }
    {
        Busy busy(*this);
        const WrittenCell written{row, column};
        writtenCell_ = &written;
        store_.SetItem(row, column, data);
        writtenCell_ = nullptr;
    }
    settled();
    tell(*this, GridChange::Cells);
    return 1;
}

QString DataWindow::GetText() const
{
    return boundRow_ > 0 ? editor_->text() : QString(QLatin1String(""));
}

int DataWindow::SelectText(int start, int length)
{
    if (boundRow_ <= 0)
        return 0;
    const int from = std::clamp(start - 1, 0, static_cast<int>(editor_->text().size()));
    const int count = std::clamp(length, 0, static_cast<int>(editor_->text().size()) - from);
    editor_->setSelection(from, count);
    return count;
}

// ---- editor -------------------------------------------------------------------------

void DataWindow::bindEditor()
{
    const bool open = currentRow_ > 0 && currentRow_ <= RowCount() && enterable(currentColumn_);
    if (!open) {
        boundRow_ = 0;
        boundColumn_.clear();
        return;
    }
    const bool arrived = boundRow_ != currentRow_ || boundColumn_ != currentColumn_;
    boundRow_ = currentRow_;
    boundColumn_ = currentColumn_;
    editor_->setText(store_.GetItemString(boundRow_, boundColumn_).value_or(QString()));
    // Arriving in a cell selects its text, so that the first key, preedit,
    // paste or commit replaces what the cell held. That selection is not
    // highlighted: the cell goes on showing its value in its own colours (a
    // reopened cell the character it produced, in its check colour).
    if (arrived) {
        editor_->selectAll();
        arrivalSelection_ = true;
    }
}

void DataWindow::colourEditor(const Style& s)
{
    const QColor base = s.opaque ? s.back : toQColor(object_.backColor);
    QPalette colours = editor_->palette();
    colours.setColor(QPalette::Text, s.text);
    colours.setColor(QPalette::Base, base);
    // Filled with the colour of the cell, the editor is opaque: its typing
    // repaints the editor alone, not the grid and the window under it.
    colours.setColor(QPalette::Window, base);
    colours.setColor(QPalette::Highlight, arrivalSelection_ ? base : palette().color(QPalette::Highlight));
    colours.setColor(QPalette::HighlightedText,
                     arrivalSelection_ ? s.text : palette().color(QPalette::HighlightedText));
    editor_->setPalette(colours);
}

void DataWindow::editorSelectionChanged()
{
    // Any later selection, the learner's own, is highlighted as usual.
    if (!arrivalSelection_)
        return;
    arrivalSelection_ = false;
    if (const Style* s = boundRow_ > 0 ? styleOf(boundColumn_) : nullptr)
        colourEditor(*s);
}

void DataWindow::syncEditor(bool reload)
{
    const bool open = currentRow_ > 0 && currentRow_ <= RowCount() && enterable(currentColumn_);
    const bool moved = !open || boundRow_ != currentRow_ || boundColumn_ != currentColumn_;
    if (reload || moved || (open && editor_->isHidden()))
        bindEditor();
    if (boundRow_ <= 0) {
        if (editor_->hasFocus())
            setFocus(Qt::OtherFocusReason);  // stays inside the grid
        editor_->hide();
        return;
    }
    const Style* s = styleOf(boundColumn_);
    if (!s)
        return;
    editor_->setFont(s->font);
    colourEditor(*s);
    editor_->setAlignment(qtAlignment(s->alignment));
    editor_->setGeometry(cellRect(boundRow_, boundColumn_));
    if (editor_->isHidden()) {
        editor_->show();
        if (hasFocus())  // Qt focus on the grid itself goes on into the editor
            editor_->setFocus(Qt::OtherFocusReason);
    }
}

bool DataWindow::editorKey(QKeyEvent* event)
{
    const int vk = virtualKeyCode(*event);
    const long row = currentRow_;
    const QString column = currentColumn_;
    const long generation = rowGeneration_;
    if (vk != 0 && ue_key && forwardsEvents()) {
        QPointer<DataWindow> self(this);
        ue_key(vk, keyFlags(*event));
        if (!self)
            return true;
    }
    const int key = event->key();
    const bool swallow = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
                      || key == Qt::Key_Enter || row != currentRow_ || column != currentColumn_
                      || generation != rowGeneration_;
    if (swallow)
        event->accept();
    return swallow;
}

void DataWindow::editorFocusIn()
{
    if (editor_)
        raiseGetFocus();
}

void DataWindow::editorFocusOut(Qt::FocusReason reason)
{
    if (!editor_)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now == this || now == editor_)
        return;
    if (!hasFocus_)
        return;
    hasFocus_ = false;
    focusCellGone_ = false;
    // The focus cleared with nowhere to go (the window being closed or
    // destroyed) is no loss the handlers need to hear of.
    if (losefocusReportable(reason) && losefocus && forwardsEvents())
        losefocus();
}

void DataWindow::editorClicked(const QPoint& gridPoint)
{
    if (clicked && forwardsEvents())
        clicked(rowAt(gridPoint), columnAt(gridPoint));
}

// ---- focus ---------------------------------------------------------------------------

void DataWindow::raiseGetFocus()
{
    if (hasFocus_)
        return;  // the echo of a change we already reported
    hasFocus_ = true;
    focusCellGone_ = false;
    if (getfocus && forwardsEvents())
        getfocus();
}

int DataWindow::SetFocus()
{
    if (!enabled_ || !isEnabled())
        return -1;
    // The focus arrives when the grid did not have it, and also when the
    // rows it sat in were reset since: it then arrives in the new rows.
    const bool arrives = !hasFocus_ || focusCellGone_;
    hasFocus_ = true;
    focusCellGone_ = false;
    QWidget* target = boundRow_ > 0 && !editor_->isHidden() ? static_cast<QWidget*>(editor_) : this;
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    if (arrives && getfocus && forwardsEvents())
        getfocus();
    return 1;
}

void DataWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (boundRow_ > 0 && !editor_->isHidden())
        editor_->setFocus(Qt::OtherFocusReason);
    raiseGetFocus();
}

void DataWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    editorFocusOut(event->reason());
}

void DataWindow::modalBegin()
{
    modalStack_.push_back(hasFocus_);
    if (hasFocus_) {
        hasFocus_ = false;
        focusCellGone_ = false;
        if (losefocus && forwardsEvents())
            losefocus();
    }
}

void DataWindow::modalEnd()
{
    if (modalStack_.empty())
        return;
    const bool had = modalStack_.back();
    modalStack_.pop_back();
    if (had)
        SetFocus();
}

// ---- selection and scrolling ------------------------------------------------------------

int DataWindow::SelectRow(long row, bool on)
{
    if (row == 0) {
        selected_.clear();
        if (on)
            for (long r = 1; r <= RowCount(); ++r)
                selected_.insert(r);
    } else if (row < 0 || row > RowCount()) {
        return -1;
    } else if (on) {
        selected_.insert(row);
    } else {
        selected_.erase(row);
    }
    update();
    return 1;
}

void DataWindow::ensureVisible(long row)
{
    const long visible = wholeRows();
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + visible)
        topRow_ = row - visible + 1;
    topRow_ = std::max(1L, topRow_);
    updateScrollBar();
    syncEditor(false);
    update();
}

int DataWindow::ScrollToRow(long row)
{
    const long rows = RowCount();
    if (rows == 0)
        return -1;
    row = std::clamp(row, 1L, rows);
    ensureVisible(row);
    if (row != currentRow_) {
        currentRow_ = row;
        syncEditor(true);
        raiseItemFocusChanged();
    }
    return 1;
}

long DataWindow::LastRowOnPage() const
{
    const long rows = RowCount();
    if (rows == 0)
        return 0;
    return std::min(rows, topRow_ + std::max(1, visibleRows()) - 1);
}

void DataWindow::SetVScrollBar(bool on)
{
    vScroll_ = on;
    vbar_->setVisible(on);
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::SetBorderStyle(Border border)
{
    border_ = border;
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::SetTransparency(int percent)
{
    transparency_ = std::clamp(percent, 0, 100);
    update();
}

void DataWindow::updateScrollBar()
{
    const int frame = border_ == Border::None ? 0 : border_ == Border::Box || border_ == Border::Shadow ? 1 : 2;
    const int width = vbar_->sizeHint().width();
    vbar_->setGeometry(this->width() - frame - width, frame, width, std::max(0, height() - 2 * frame));
    const long maxTop = lastTopRow() - 1;
    const QSignalBlocker block(vbar_);
    vbar_->setRange(0, static_cast<int>(maxTop));
    vbar_->setPageStep(wholeRows());
    if (topRow_ - 1 > maxTop)
        topRow_ = maxTop + 1;
    vbar_->setValue(static_cast<int>(topRow_ - 1));
}

// ---- geometry ------------------------------------------------------------------------------

QRect DataWindow::contentRect() const
{
    const int frame = border_ == Border::None ? 0 : border_ == Border::Box || border_ == Border::Shadow ? 1 : 2;
    QRect r = rect().adjusted(frame, frame, -frame, -frame);
    if (vScroll_)
        r.setRight(r.right() - vbar_->sizeHint().width());
    return r;
}

int DataWindow::rowPixels() const { return std::max(1, unitsToPixelsY(object_.detailHeight)); }

int DataWindow::headerPixels() const { return unitsToPixelsY(object_.headerHeight); }

int DataWindow::visibleRows() const
{
    const int space = contentRect().height() - headerPixels();
    return std::max(0, (space + rowPixels() - 1) / rowPixels());
}

int DataWindow::wholeRows() const
{
    const int space = contentRect().height() - headerPixels();
    return std::max(1, space / rowPixels());
}

// Scrolling ends where the last row is seen whole, not merely in part.
long DataWindow::lastTopRow() const { return std::max(1L, RowCount() - wholeRows() + 1); }

QRect DataWindow::cellRect(long row, const QString& column) const
{
    const Style* s = styleOf(column);
    if (!s || row < 1)
        return {};
    const QRect content = contentRect();
    const int top = content.top() + headerPixels() + static_cast<int>(row - topRow_) * rowPixels();
    return unitRect(s->units.x(), s->units.y(), s->units.width(), s->units.height())
        .translated(content.left(), top);
}

QFont DataWindow::cellFont(const QString& column) const
{
    const Style* s = styleOf(column);
    return s ? s->font : font();
}

long DataWindow::rowAt(const QPoint& point) const
{
    const QRect content = contentRect();
    const int y = point.y() - content.top() - headerPixels();
    if (!content.contains(point) || y < 0)
        return 0;
    const long row = topRow_ + y / rowPixels();
    return row <= RowCount() ? row : 0;
}

QString DataWindow::columnAt(const QPoint& point) const
{
    const long row = rowAt(point);
    if (row <= 0)
        return {};
    for (const Style& s : styles())
        if (cellRect(row, s.name).contains(point))
            return s.name;
    return {};
}

// ---- input ---------------------------------------------------------------------------------

bool DataWindow::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        if (e == editorKeyEvent_) {
            // Passed up by the editor, whose key handler has already run.
            editorKeyEvent_ = nullptr;
            e->ignore();
            return false;
        }
        if (editorKey(static_cast<QKeyEvent*>(e)))
            return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            return true;
        }
    }
    return Control<QWidget>::event(e);
}

void DataWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (other && forwardsEvents() && other(WheelMessage) == 1)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    topRow_ = std::clamp(topRow_ - steps * 3, 1L, lastTopRow());
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::mousePressEvent(QMouseEvent* event)
{
    // The runtime's clicked is the left button's; the others only focus.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const long row = rowAt(at);
    const QString column = columnAt(at);
    QPointer<DataWindow> self(this);
    if (clicked && forwardsEvents())
        clicked(row, column);
    if (self && row > 0 && enterable(column))
        moveCurrent(row, column);
}

void DataWindow::moveCurrent(long row, const QString& column)
{
    if (row == currentRow_ && column == currentColumn_)
        return;
    currentRow_ = row;
    currentColumn_ = column;
    syncEditor(true);
    if (hasFocus_ && !editor_->isHidden())
        editor_->setFocus(Qt::MouseFocusReason);
    raiseItemFocusChanged();
}

void DataWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (doubleclicked && event->button() == Qt::LeftButton && forwardsEvents())
        doubleclicked(rowAt(at), columnAt(at));
}

void DataWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A grid made lower keeps its current row in sight.
    if (currentRow_ >= 1 && currentRow_ <= RowCount())
        ensureVisible(currentRow_);
    updateScrollBar();
    syncEditor(false);
}

// ---- painting ------------------------------------------------------------------------------

void DataWindow::paintRow(QPainter& painter, long row, int top, const QRect& content, const QRegion& dirty) const
{
    const int left = content.left();
    const bool selected = IsSelected(row);
    if (selected)
        painter.fillRect(QRect(content.left(), top, content.width(), rowPixels()), palette().color(QPalette::Highlight));
    std::size_t styleNumber = 0;
    const auto& all = styles();
    // Every object draws inside its box: one outside the region being
    // repainted is left alone.
    for (const DwObject& o : object_.objects) {
        if (const auto* t = std::get_if<DwText>(&o)) {
            const QRect r = unitRect(t->x, t->y, t->width, t->height).translated(left, top);
            if (!dirty.intersects(r))
                continue;
            if (!isTransparent(t->backColor))
                painter.fillRect(r, toQColor(t->backColor));
            const int frame = drawBorder(painter, r, t->border, palette());
            if (!t->text.isEmpty()) {
                painter.setFont(makeFont(t->font));
                painter.setPen(toQColor(t->textColor));
                painter.drawText(r.adjusted(frame, frame, -frame, -frame), qtAlignment(t->alignment), t->text);
            }
        } else if (const auto* l = std::get_if<DwLine>(&o)) {
            const qreal width = std::max(1.0, l->penWidth * 7.0 / 32.0);
            const QPointF from(left + unitsToPixelsX(l->x1), top + unitsToPixelsY(l->y1));
            const QPointF to(left + unitsToPixelsX(l->x2), top + unitsToPixelsY(l->y2));
            const int reach = static_cast<int>(std::ceil(width)) + 1;
            if (!dirty.intersects(QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach)))
                continue;
            painter.setPen(QPen(toQColor(l->colour), width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(from, to);
        } else if (std::holds_alternative<DwColumn>(o)) {
            const Style& s = all[styleNumber++];
            if (row == boundRow_ && s.name == boundColumn_ && !editor_->isHidden())
                continue;  // the editor shows this cell
            const QRect r = unitRect(s.units.x(), s.units.y(), s.units.width(), s.units.height()).translated(left, top);
            if (r.bottom() < content.top() || r.top() > content.bottom() || !dirty.intersects(r))
                continue;
            if (s.opaque && !selected)
                painter.fillRect(r, s.back);
            drawBorder(painter, r, s.border, palette());
            const Value value = store_.GetItemString(row, s.name);
            if (!value || value->isEmpty())
                continue;
            painter.setFont(s.font);
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : s.text);
            painter.drawText(r, qtAlignment(s.alignment), *value);
        }
    }
}

void DataWindow::paintEvent(QPaintEvent* event)
{
    const QRegion& dirty = event->region();
    if (transparency_ == 0) {
        QPainter painter(this);
        paintContent(painter, dirty);
        return;
    }
    // A transparent grid is seen through as a whole: its content is drawn
    // into a layer and the layer is laid over what lies beneath in one
    // blend (blending every text and fill on its own costs many times more).
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (layer_.size() != pixels) {
        layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
    }
    const QRect area = dirty.boundingRect();
    {
        QPainter layer(&layer_);
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.fillRect(area, Qt::transparent);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layer.setClipRect(area);
        paintContent(layer, dirty);
    }
    QPainter painter(this);
    painter.setOpacity(1.0 - transparency_ / 100.0);
    painter.drawImage(QPointF(area.topLeft()), layer_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void DataWindow::paintContent(QPainter& painter, const QRegion& dirty) const
{
    const QRect content = contentRect();
    painter.fillRect(rect(), toQColor(object_.backColor));
    painter.save();
    painter.setClipRect(content, Qt::IntersectClip);
    const int header = headerPixels();
    if (header > 0) {
        for (const DwText& t : object_.headerTexts) {
            const QRect r = unitRect(t.x, t.y, t.width, t.height).translated(content.topLeft());
            if (!isTransparent(t.backColor))
                painter.fillRect(r, toQColor(t.backColor));
            const int frame = drawBorder(painter, r, t.border, palette());
            painter.setFont(makeFont(t.font));
            painter.setPen(toQColor(t.textColor));
            painter.drawText(r.adjusted(frame, frame, -frame, -frame), qtAlignment(t.alignment), t.text);
        }
        painter.setClipRect(content.adjusted(0, header, 0, 0), Qt::IntersectClip);
    }
    const long rows = RowCount();
    const int step = rowPixels();
    for (long row = topRow_; row <= rows; ++row) {
        const int top = content.top() + header + static_cast<int>(row - topRow_) * step;
        if (top > content.bottom())
            break;
        paintRow(painter, row, top, content, dirty);
    }
    painter.restore();
    drawBorder(painter, rect(), border_, palette());
}

}  // namespace pf
