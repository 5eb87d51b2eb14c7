#pragma once
// Reading the step table: shared by loading a step and by the step sequence
// at the end of a text, so that both find a step and read its number alike.

#include "platform/engine/quote.h"
#include "platform/widgets/datawindow.h"

#include <QString>

#include <cmath>

namespace step_table {

// The first row, in table order, whose `column` equals `value` exactly; the
// value goes in as a quoted literal, so any text finds its row. 0 when none.
inline long findRow(pf::DataWindow& table, const QString& column, const QString& value)
{
    const long row = table.Find(column + QStringLiteral(" = ") + pf::quoted(value), 1, table.RowCount());
    return row > 0 ? row : 0;
}

// A table cell as text, with the default for a null or empty cell.
inline QString cellOr(const pf::DataWindow& table, long row, const QString& column, const QString& fallback)
{
    const pf::Value value = table.GetItemString(row, column);
    if (!value || value->isEmpty())
        return fallback;
    return *value;
}

// A text read as a decimal number; anything that is not a number gives 0,
// and a fractional part is cut off.
inline long wholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const long whole = trimmed.toLong(&ok);
    if (ok)
        return whole;
    const double real = trimmed.toDouble(&ok);
    if (ok && std::isfinite(real) && std::fabs(real) < 2147483647.0)
        return static_cast<long>(std::trunc(real));
    return 0;
}

}  // namespace step_table
