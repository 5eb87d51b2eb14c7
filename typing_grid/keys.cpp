#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

#include "platform/engine/datastore.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

// Virtual-key codes of the keys the grid reacts to.
namespace vk {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int F1 = 112;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int Comma = 188;
}  // namespace vk

constexpr int kOpen = 10;
constexpr int kClosed = 0;

// Written into an entry cell confirmed while empty.
const QString kEmptyAtCheck = QStringLiteral("\uFF0D");   // －
const QString kEmptyPassed = QStringLiteral("\u2014");    // —

QString column(const char* prefix, long cell)
{
    return QLatin1String(prefix) + QString::number(cell);
}

}  // namespace

TypingGrid::TypingGrid(w_zerak& window) : w(window) {}

// The grid's key-down handler; it runs before the cell's editor sees the
// key. Returns 2 after Tab (the key goes no further), otherwise 0.
long TypingGrid::ue_key(int key, unsigned)
{
    pf::DataWindow& grid = *w.dw_1;
    const auto entryEmpty = [&] {
        return grid.GetItemString(1, ls_colname).value_or(QString()).trimmed().isEmpty();
    };

    switch (key) {
    case vk::Backspace: {
        grid.AcceptText();
        if (!entryEmpty())
            return 0;  // the editor deletes a character
        w.dw_filter->SetVisible(false);
        if (ls_colname == QLatin1String("as_code1") || ll_colname == 1)
            return 0;
        grid.SetTabOrder(ls_colname, kClosed);
        grid.SetItem(1, column("as_hz", ll_colname), QString(QLatin1String("")));
        ll_colname = ll_colname - 1;
        // Take back exactly what the reopened cell's check counted, so the
        // accuracy never leaves what the checks give.
        int rightDelta = 0;
        if (takeBackCheck(ll_colname, &rightDelta)) {
            ll_hznum -= 1;
            ll_truenum -= rightDelta;
        }
        ls_colname = column("as_code", ll_colname);
        grid.SetItem(1, column("as_hz", ll_colname), QString(QLatin1String("")));
        grid.SetTabOrder(ls_colname, kOpen);
        grid.SetColumn(ls_colname);

        // The panel follows the reopened cell: its character with its own
        // pinyin and remark, never the cell left.
        const QString target = grid.GetItemString(1, column("as_chinese", ll_colname)).value_or(QString());
        if (!w.cbx_f1->Checked())
            w.hints.f_hzfj(target, Hints::CharacterAlone);
        else
            w.hints.showDecomposition(target);
        return 0;
    }
    case vk::Enter: {
        // A text without characters has no cell to commit: nothing is
        // checked, counted or opened.
        if (w.text.ll_flen == 0)
            return 0;
        grid.AcceptText();
        w.dw_filter->SetVisible(false);
        const QString entry = grid.GetItemString(1, ls_colname).value_or(QString()).trimmed();
        const bool empty = entry.isEmpty();
        if (empty)
            grid.SetItem(1, ls_colname, kEmptyAtCheck);
        wf_check();

        const QString smallField = column("as_hz", ll_colname);
        grid.SetItem(1, column("as_code", ll_colname), grid.GetItemString(1, smallField));
        // The small field shows the code committed in this cell; a cell
        // confirmed without a commit shows its own entry.
        grid.SetItem(1, smallField, codeinCell == ll_colname ? str_codein : entry);
        codeinCell = 0;

        PracticeText& t = w.text;
        const bool lastCharacter = t.ll_pagenum + ll_colname - 1 == t.ll_flen;
        if (ll_hznum == t.ll_flen || lastCharacter) {
            // The clock stops before any box of the record or the next step.
            w.Timer(0);
            t.wf_history();
            if (empty)
                grid.SetItem(1, ls_colname, kEmptyAtCheck);
            t.wf_next();
            return 0;
        }
        if (ll_colname == 20) {
            t.wf_send();
            t.wf_page(QStringLiteral("down"));
            return 0;
        }
        if (empty) {
            grid.SetItem(1, ls_colname, kEmptyPassed);
            grid.SetItem(1, smallField, QString(QLatin1String("")));
        }
        ls_colname = column("as_code", ll_colname + 1);
        ll_colname = ll_colname + 1;
        grid.SetTabOrder(ls_colname, kOpen);
        grid.SetColumn(ls_colname);
        return 0;
    }
    case vk::Space:
        if (!entryEmpty()) {
            wf_china(QStringLiteral("汉字"));
            pf::runtime().keyboard->postEnter();
        }
        return 0;
    case vk::Tab:
        grid.SetFocus();
        grid.SetColumn(ls_colname);
        return 2;
    case vk::F1:
        key_f1();
        return 0;
    case vk::F6:
        key_f6();
        return 0;
    case vk::F7:
        key_f7();
        return 0;
    case vk::F8:
        key_f8();
        return 0;
    case vk::F9:
        key_f9();
        return 0;
    case vk::Esc:
        w.dw_filter->SetVisible(false);
        return 0;
    case vk::Comma:
        return 0;
    default:
        return 0;
    }
}
