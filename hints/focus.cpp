// The typing grid's focus events: every change of the current cell and every
// time the grid receives the focus, the decomposition panel is redrawn for
// the target character of the current cell, as the hint switch says. A key
// character in one of the first five steps brings up a reminder box.

#include "hints/hints.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

#include "platform/engine/datastore.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <cstdint>

namespace {

const QString kReminderTitle = QStringLiteral("Quilbo提醒");
const QString kReminderLead = QStringLiteral("拆分重点字，请看以下提示或右边红字说明！");

// Steps whose list position is below this get the key-character reminder.
constexpr int kFirstStepsLimit = 6;

QString targetColumn(long cell)
{
    return QStringLiteral("as_chinese") + QString::number(cell);
}

bool isEmpty(const pf::Value& character)
{
    return !character || character->isEmpty();
}

}  // namespace

void Hints::showDecomposition(const QString& character)
{
    f_hzfj(character, Decomposition);
}

namespace {

// The target character of the current cell, as the practice state names it.
pf::Value cellCharacter(w_zerak& w)
{
    return w.dw_1->GetItemString(1, targetColumn(w.grid.ll_colname));
}

// While a page turn rebuilds the grid's row, the practice state still names
// cell 20 and the text position already points at the new page: the cell
// then stands for the first character of the new page.
bool substitutePageTurn(w_zerak& w, pf::Value& character)
{
    if (!isEmpty(character) || w.grid.ls_colname != QLatin1String("as_code20"))
        return false;
    const long position = w.text.ll_pagenum;
    character = position >= 1 ? text_chars::mid(w.text.ls_string, position, 1) : QString();
    return true;
}

// The reminder test: one of the first five steps, and a character that
// occurs in the key-characters text. An empty character never counts.
bool isKeyCharacterHere(w_zerak& w, const pf::Value& character)
{
    if (isEmpty(character))
        return false;
    // The step position is the list's begins-with search for its own text,
    // a 16-bit number in the runtime.
    const auto stepPosition = static_cast<std::int16_t>(w.ddlb_1->FindItem(w.ddlb_1->Text(), 0));
    return stepPosition < kFirstStepsLimit && w.text.key_tips.contains(*character);
}

}  // namespace

// Runs after the grid's current column has changed. The cell is taken from
// the practice state, not from the arguments.
long Hints::itemfocuschanged(long, const QString&)
{
    w.dw_1->AcceptText();
    if (w.grid.ll_colname > 20) {
        lastArrival = {};
        return 0;
    }

    pf::Value character = cellCharacter(w);
    const bool switchOn = w.cbx_f1->Checked();
    bool substituted = false;
    if (switchOn)
        substituted = substitutePageTurn(w, character);

    // A page turn moves the column twice (the rebuilt row, then cell 1),
    // both times for the first character of the new page: one reminder.
    const long position = w.text.ll_pagenum + (substituted ? 0 : w.grid.ll_colname - 1);
    const QString shown = character.value_or(QString());
    const bool sameArrival = lastArrival.reminded && lastArrival.position == position
        && lastArrival.character == shown && lastArrival.text == w.text.ls_string;
    const bool remind = !sameArrival && isKeyCharacterHere(w, character);
    lastArrival = {w.text.ls_string, position, shown, remind || sameArrival};

    // The reminder describes the character the panel shows, with that
    // character's pinyin and remark: the box and the panel agree.
    const auto showReminder = [&](const QString& lineBreaks) {
        pf::MessageBox(kReminderTitle, kReminderLead + lineBreaks + w.st_hz1->Text() + QLatin1Char('(') + w.st_py->Text()
                                           + QLatin1Char(')') + QLatin1Char('\n') + w.st_fjsm->Text());
    };

    if (!switchOn) {
        // The panel names the cell's character before any box names it.
        f_hzfj(shown, CharacterAlone);
        if (remind) {
            showReminder(QStringLiteral("\n"));
            // The full decomposition once, although the switch is off.
            showDecomposition(shown);
        }
        return 0;
    }

    showDecomposition(shown);
    if (remind)
        showReminder(QStringLiteral("\n\n"));
    return 0;
}

// Runs when the grid receives the focus; never reminds.
long Hints::getfocus()
{
    if (!w.cbx_f1->Checked()) {
        // The panel keeps its character and hides the decomposition rows.
        f_hzfj(w.st_hz1->Text(), CharacterAlone);
        return 0;
    }
    if (w.grid.ll_colname > 20)
        return 0;
    pf::Value character = cellCharacter(w);
    w.dw_1->AcceptText();
    substitutePageTurn(w, character);
    showDecomposition(character.value_or(QString()));
    return 0;
}
