// Text typed with another input method (or a punctuation mark typed
// directly) arrives in the open cell as an entry that does not begin with a
// lower-case letter. It is spread over the current cell and the cells after
// it, one character each, every cell checked; a full page turns, the end of
// the text ends it.

#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

constexpr long kLastCell = 20;
constexpr int kOpen = 10;

// Entries that carry nothing to spread: a blank, the empty mark of a cell
// committed empty, an emptied cell.
bool carriesNothing(const QString& data)
{
    return data.isEmpty() || data == QLatin1String(" ") || data == QStringLiteral("\uFF0D");
}

}  // namespace

long TypingGrid::itemchanged(long, const QString&, const QString& data)
{
    if (carriesNothing(data))
        return 0;
    if (wf_letter(data) != 1)
        return 0;  // a code: the keystroke handler shows its candidates

    PracticeText& text = w.text;
    pf::DataWindow& grid = *w.dw_1;
    // The text also ends when its last character was placed, whatever the
    // count says (pages skipped with the page buttons).
    bool textDone = false;
    // One character a cell: a character outside the basic plane is one.
    for (const QString& character : text_chars::split(data)) {
        if (ll_hznum == text.ll_flen || textDone)
            break;
        if (ll_colname > kLastCell)
            continue;  // beyond cell 20 everything is dropped
        const QString smallField = QStringLiteral("as_hz") + QString::number(ll_colname);
        textDone = text.ll_pagenum + ll_colname - 1 == text.ll_flen;
        grid.SetItem(1, ls_colname, character);
        grid.SetItem(1, smallField, character);
        wf_check();
        grid.SetItem(1, smallField, QString(QLatin1String("")));
        ll_colname = ll_colname + 1;
        ls_colname = QStringLiteral("as_code") + QString::number(ll_colname);
        if (ll_colname != kLastCell + 1) {
            grid.SetTabOrder(ls_colname, kOpen);
            grid.SetColumn(ls_colname);
        }
    }

    if (ll_hznum == text.ll_flen || textDone) {
        text.wf_next();
        return 0;
    }
    if (ll_colname == kLastCell + 1) {
        text.wf_send();
        text.wf_page(QStringLiteral("down"));
        w.dw_filter->SetVisible(false);
    }
    return 0;
}
