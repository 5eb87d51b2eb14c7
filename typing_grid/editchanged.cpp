#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

#include "platform/engine/quote.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <array>

namespace {

// Where the candidate pop-up goes under each cell, in window units. The
// cells of one column share an x; the steps are uneven on purpose.
constexpr std::array<int, 10> kPopupX = {59, 325, 571, 815, 1065, 1307, 1555, 1801, 2048, 2295};
constexpr int kPopupYLine1 = 1018;
constexpr int kPopupYLine2 = 1462;
constexpr int kLongestEntry = 7;

}  // namespace

// Runs after every change of the open cell's text: commits the edit (so
// that text from another input method is spread at once), starts or resumes
// the clock, wipes an entry that is too long or begins with a blank, takes a
// candidate by its number, or shows the candidates of what was typed.
long TypingGrid::editchanged(long, const QString&, const QString&)
{
    w.dw_1->AcceptText();
    ls_colname = w.dw_1->GetColumnName();
    const pf::Value text = w.dw_1->GetItemString(1, ls_colname);

    PracticeText& t = w.text;
    if (t.ls_time == QLatin1String("0")) {
        t.ls_time = QStringLiteral("1");
        t.l_time = 0;
        w.Timer(1);
    }
    if (t.ls_time == QLatin1String("2")) {
        t.ls_time = QStringLiteral("1");
        w.cb_5->SetText(QStringLiteral("暂停"));
        w.Timer(1);
    }

    if (text && (text_chars::length(*text) > kLongestEntry || text->startsWith(QLatin1Char(' ')))) {
        w.dw_1->SetItem(1, ls_colname, QString(QLatin1String("")));
        return 0;
    }

    const QString entry = text.value_or(QString()).trimmed();
    const QChar last = entry.isEmpty() ? QChar() : entry.back();
    if (entry.size() >= 2 && last >= QLatin1Char('0') && last <= QLatin1Char('9')) {
        // Any row the pop-up lists can be chosen, whatever the last commit
        // or page fill left in ls_hz.
        wf_china(QStringLiteral("num"));
        w.dw_1->SetItem(1, QStringLiteral("as_hz") + QString::number(ll_colname), ls_hz);
        pf::runtime().keyboard->postEnter();
        return 0;
    }
    if (entry.isEmpty())
        return 0;

    ll_colname = ls_colname.mid(7, 2).toLong();
    w.dw_filter->SetY(ll_colname <= 10 ? kPopupYLine1 : kPopupYLine2);
    if (ll_colname >= 1 && ll_colname <= 20)
        w.dw_filter->SetX(kPopupX[static_cast<std::size_t>((ll_colname - 1) % 10)]);
    w.dw_filter->SetVisible(true);

    // A literal prefix test: %, _, quotes and tildes in the typed text match
    // only themselves.
    const QString typed = *text;
    w.dw_filter->SetFilter(QStringLiteral("left(enter3, ") + QString::number(text_chars::length(typed))
                           + QStringLiteral(") = ") + pf::quoted(typed) + QStringLiteral(" and flag = '1'"));
    w.dw_filter->Filter();
    w.dw_filter->SetSort(QStringLiteral("enter3 A"));
    w.dw_filter->Sort();
    return 0;
}

// Every window message without an event of its own: the mouse wheel (522)
// is swallowed so that the one-row grid never scrolls.
long TypingGrid::other(unsigned message)
{
    return message == 522 ? 1 : 0;
}
