#pragma once
// The data store of the grid engine: rows of nullable text cells under named
// columns, with filter, sort and find by grid expression, import of
// tab-separated text, and column properties read and changed by text
// (Modify / Describe).
//
// Rows are counted from 1 in the current order. Rows that a filter excludes
// are set aside, not deleted; every Filter() re-applies the filter to all rows.
// Sort is stable. Expressions are compiled once and cached by their text.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pf {

// A cell value: std::nullopt is the null value (a cell that was never set),
// which is not the same as the empty text.
using Value = std::optional<QString>;

class DataStore {
public:
    DataStore();
    explicit DataStore(const QStringList& columns);
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // "data object := ...": a new column set; rows, filter, sort and column
    // properties are dropped.
    void SetDataObject(const QStringList& columns);
    const QStringList& Columns() const;
    // Case-insensitive; -1 when the store has no such column.
    int ColumnIndex(QStringView name) const;

    long RowCount() const;       // rows not set aside
    long FilteredCount() const;  // rows set aside by the filter

    // 0 appends; otherwise inserts before that row. Returns the new row's
    // number, -1 when `before` names no row.
    long InsertRow(long before);
    int Reset();  // removes every row (also those set aside); 1

    // Null for a null cell; the empty text for a row or column that the store
    // does not have (that is not an error for the callers).
    Value GetItemString(long row, QStringView column) const;
    // 1 on success, -1 for an unknown row or column.
    int SetItem(long row, QStringView column, const Value& value);

    // 1 when the expression compiles, -1 when it is refused (the previous
    // filter stays). An empty text means no filter.
    int SetFilter(const QString& expression);
    int Filter();  // 1, or -1 when the filter cannot be evaluated
    // Sort keys: columns or expressions each followed by A, D or nothing,
    // separated by commas. 1 or -1 as SetFilter.
    int SetSort(const QString& keys);
    int Sort();

    // The first row from `first` to `last` (both inclusive, counted from 1;
    // a range past the end is clipped) for which the expression holds.
    // 0 when none, below 0 for a refused expression.
    long Find(const QString& expression, long first, long last) const;

    // Appends one row per line of tab-separated text, from line `firstLine`
    // (counted from 1) on; fields in column order, missing fields are null,
    // extra fields ignored; CR LF or LF line ends; empty lines skipped.
    // Returns the number of rows added, or a negative number when the file
    // cannot be read. The file is decoded like every text file of the program.
    long ImportFile(const QString& path, int firstLine);
    long ImportString(const QString& text, int firstLine);

    // The general import behind ImportString and the report-file loader:
    // field i of a line goes to column columnOfField[i] (-1 or past the end
    // of the list: dropped). With requiredFields >= 0 a line with another
    // number of fields is skipped and counted in *skipped. Columns that no
    // field fills get null, or the empty text with missingAsEmpty.
    struct ImportLayout {
        std::vector<int> columnOfField;
        int requiredFields = -1;
        bool missingAsEmpty = false;
    };
    long ImportText(QStringView text, int firstLine, const ImportLayout& layout, long* skipped = nullptr);

    // Column properties as text: "col.Prop='value' col2.Prop='v'".
    // Known properties: Color (a decimal number), Font.Face (any text),
    // Font.Height (a whole number), and every other property that the owner
    // registered with DefineProperty. Returns "" when every change was taken,
    // otherwise an error text; a refused change leaves its property as it was.
    QString Modify(const QString& changes);
    // "col.Prop": the value, "?" when not set, "!" for an unknown column or
    // property.
    QString Describe(const QString& what) const;
    // Sets a property directly (design values); no validation.
    void DefineProperty(const QString& column, const QString& property, const QString& value);

    // Called after any change of rows, cells, order or properties.
    void SetChangeListener(std::function<void()> listener);

    // Filters, finds and sorts use indexes where they can (the default);
    // switched off, every row is evaluated. The results are the same.
    void SetUseIndexes(bool use);
    // Builds the ordered index of a column now, which a prefix or range test
    // or a sort on the column would otherwise build at its first use (a
    // store loaded at start then answers its first search as fast as the
    // later ones). Changes no result; an unknown column is ignored.
    void PrepareIndex(QStringView column);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace pf
