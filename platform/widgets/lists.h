#pragma once
// The list controls: ItemList holds the entries (positions from 1, a sorted
// list keeps them in order, a folder's files can fill it), and the drop-down
// list and the list box show them. selectionchanged runs only for the
// learner's choice, never for the list's own calls.

#include "platform/widgets/control_base.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <functional>

namespace pf {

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
    // Replaces the entries with the ordinary files that match
    // "folder/pattern" or "folder\pattern" (type 0: files only; see
    // pf::dirList). The pattern is what follows the last "/" or "\"; the
    // folder before it is taken as it is (outside Windows a backslash in it
    // is a character of a name). 1, or -1 for a type other than 0.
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
    explicit DropDownList(const ControlDesign& spec, QWidget* parent = nullptr);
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
    explicit ListBox(const ControlDesign& spec, QWidget* parent = nullptr);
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

}  // namespace pf
