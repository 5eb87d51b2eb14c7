// The entries of a list, the drop-down list and the list box.

#include "platform/widgets/lists.h"

#include "platform/services/files.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace pf {

// ---- ItemList -----------------------------------------------------------------

namespace {

// Ignores case first and uses the exact comparison only to break a tie, so entries that differ in
// case alone still get one fixed order: "apple", "Banana", "banana".
bool sortsBefore(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

int ItemList::AddItem(const QString& text)
{
    int index = static_cast<int>(items_.size());
    if (sorted_) {
        // The search relies on items_ being in this order already and lands behind equal entries.
        // Adding "b" to "a", "b", "c" gives index 2, and 3 is returned.
        const auto at = std::upper_bound(items_.begin(), items_.end(), text, sortsBefore);
        index = static_cast<int>(at - items_.begin());
    }
    // The widget's rows must match items_ one for one, so both take the entry at the same
    // zero-based index.
    items_.insert(index, text);
    insertEntry(index, text);
    return index + 1;
}

int ItemList::DeleteItem(int position)
{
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

// The start position, counted from 1, serves unchanged as a zero-based index and so points at the
// entry after it: start 2 looks first at index 2, the third entry. A negative start counts as 0,
// and the search ends at the last entry without wrapping round.
int ItemList::FindItem(const QString& text, int start) const
{
    for (int i = std::max(start, 0); i < items_.size(); ++i)
        if (items_.at(i).startsWith(text, Qt::CaseInsensitive))
            return i + 1;
    return -1;
}

int ItemList::DirList(const QString& folderPattern, int fileType)
{
    if (fileType != 0)
        return -1;
    // The pattern is the part after the last separator; the folder before it
    // is taken as it is. Outside Windows a backslash in the folder's path is
    // a character of a file name; only in the last part, which names no
    // folder, does a backslash separate the pattern written the Windows way
    // ("folder\*.txt").
    const qsizetype slash = folderPattern.lastIndexOf(QLatin1Char('/'));
    const qsizetype backslash = folderPattern.lastIndexOf(QLatin1Char('\\'));
    const qsizetype cut = std::max(slash, backslash);
    const QString folder = cut >= 0 ? folderPattern.left(cut) : QStringLiteral(".");
    const QString pattern = cut >= 0 ? folderPattern.mid(cut + 1) : folderPattern;
    Reset();
    for (const QString& name : dirList(folder.isEmpty() ? QStringLiteral("/") : folder, pattern))
        AddItem(name);
    return 1;
}

// ---- DropDownList -------------------------------------------------------------

DropDownList::DropDownList(const ControlDesign& spec, QWidget* parent) : Control<QComboBox>(spec, parent)
{
    // Has to come before the entries are added below, because AddItem reads it to choose each
    // place.
    sorted_ = spec.sorted;
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // The inner maximum keeps the divisor above zero, the outer one keeps at least one row. A
    // design height of 124 pixels with a font 18 high gives (124 - 24) / 20 = 5 rows.
    setMaxVisibleItems(std::max(1, (unitsToPixelsY(spec.height) - 24) / std::max(1, fontMetrics().height() + 2)));
    // Qt emits activated even when the user picks the entry that is already current, so that
    // choice runs the handler too.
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
    if (const QScreen* shown = screen())
        needed = std::min(needed, shown->availableGeometry().width() - chrome);
    // The minimum must be set before the base class opens the pop-up, or this opening would not
    // use it. Zero is the floor in case the screen limit less the frames turns negative.
    list->setMinimumWidth(std::max(0, needed));
    QComboBox::showPopup();
}

QString DropDownList::Text() const
{
    if (currentIndex() < 0)
        return placeholderText().isNull() ? QString(QLatin1String("")) : placeholderText();
    return currentText();
}

// The match is case-sensitive and takes the first of equal entries. An unmatched text is kept as
// the placeholder, where Text() finds it while no entry is current; a match clears the
// placeholder.
void DropDownList::SetText(const QString& text)
{
    fromCode_ = true;
    const int index = static_cast<int>(items_.indexOf(text));
    setCurrentIndex(index);
    setPlaceholderText(index < 0 ? text : QString());
    fromCode_ = false;
}

int DropDownList::SelectItem(int position)
{
    fromCode_ = true;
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
    // Read before the insertion so that the same entry can be made current again afterwards. With
    // index 2 current, inserting at 1 moves it to 3, and inserting at 4 leaves it at 2.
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
    // Without this, Qt would make a neighbour current once the current entry is gone.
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

ListBox::ListBox(const ControlDesign& spec, QWidget* parent) : Control<QListWidget>(spec, parent)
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
        // A selection that has just been cleared gives 0 here, so deselecting does not run the
        // handler.
        const int index = SelectedIndex();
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
        // Qt keeps the current row and the selection as separate states, so both are reset.
        setCurrentRow(-1);
        clearSelection();
    }
    fromCode_ = false;
    return inside ? position : 0;
}

int ListBox::SelectedIndex() const
{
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
    // takeItem hands the item over to the caller, who must delete it. Removing the selected row
    // can make Qt select a neighbour, which is why the flag is up meanwhile.
    delete takeItem(index);
    fromCode_ = false;
}

void ListBox::clearEntries()
{
    fromCode_ = true;
    clear();
    fromCode_ = false;
}

}  // namespace pf
