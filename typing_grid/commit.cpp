#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

#include "platform/engine/datastore.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

// Takes a candidate of the pop-up for the current cell: by its number ("num",
// the last character of the entry) or the first one (any other type, the
// Space key). The candidate goes into the cell's small field, the typed code
// into str_codein, and the hint labels already name the next cell's target.
void TypingGrid::wf_china(const QString& as_type)
{
    str_code = QString();
    const QString smallField = QStringLiteral("as_hz") + QString::number(ll_colname);
    const QString entry = w.dw_1->GetItemString(1, ls_colname).value_or(QString()).trimmed();

    // Row `row` of the pop-up's current list; a row the list does not have
    // (row 0 included) gives no candidate.
    const auto takeRow = [&](long row) {
        if (row >= 1 && row <= w.dw_filter->RowCount()) {
            ls_hz = w.dw_filter->GetItemString(row, QStringLiteral("hz")).value_or(QString());
            str_code = w.dw_filter->GetItemString(row, QStringLiteral("enter3")).value_or(QString());
        } else {
            ls_hz = QString();
        }
    };

    if (as_type == QLatin1String("num")) {
        const QString letters = entry.left(entry.size() - 1);
        const QChar digit = entry.isEmpty() ? QChar() : entry.back();
        takeRow(digit.isDigit() ? digit.digitValue() : 0);
        str_codein = (digit == QLatin1Char('1')) ? letters : entry;
        w.dw_1->SetItem(1, ls_colname, letters);
        w.dw_1->SelectText(static_cast<int>(letters.size()) + 1, 0);
    } else {
        takeRow(1);
        str_codein = entry;
    }
    w.dw_1->SetItem(1, smallField, ls_hz);
    codeinCell = ll_colname;

    w.st_py->SetText(QString());
    w.st_fjsm->SetText(QString());
    if (ll_colname >= 20 || !w.ds_search)
        return;

    // The hint for the next cell, before the Enter moves there: its
    // character with its own pinyin and remark.
    const QString next = w.dw_1->GetItemString(1, QStringLiteral("as_chinese") + QString::number(ll_colname + 1))
                             .value_or(QString());
    if (!next.isEmpty())
        w.hints.nameCharacter(next);
}
