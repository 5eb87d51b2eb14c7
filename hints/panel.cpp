// The decomposition panel: the preferred code-table row of a character, the
// components, extracted roots and code shown for it, and its remark.

#include "hints/hints.h"

#include "hints/character_rows.h"

#include "platform/engine/datastore.h"
#include "platform/widgets/controls.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

#include <array>

namespace {

constexpr long NoUsableRow = -4;
const QString Ellipsis = QStringLiteral("…");

QString cell(const pf::DataStore& store, long row, const char16_t* column)
{
    return store.GetItemString(row, column).value_or(QString(""));
}

// A text split into whole characters (code points), so that a component
// outside the basic plane counts as one.
QStringList characters(const QString& text)
{
    return text_chars::split(text);
}

// The six component slots for a decomposition without a second level.
std::array<QString, 6> plainSlots(const QStringList& c)
{
    std::array<QString, 6> slot{};
    const qsizetype n = c.size();
    if (n == 0)
        return slot;
    slot[0] = c[0];
    if (n == 1) {
        slot[5] = c[0];
        return slot;
    }
    slot[1] = c[1];
    if (n == 2)
        return slot;
    slot[5] = c[n - 1];
    if (n <= 6) {
        for (qsizetype k = 2; k < n - 1; ++k)
            slot[k] = c[k];
        return slot;
    }
    slot[2] = c[2];
    slot[3] = c[3] + c[4];
    slot[4] = Ellipsis;
    return slot;
}

// Slots 3 to 6 for the components of the second component.
std::array<QString, 4> secondarySlots(const QStringList& t)
{
    std::array<QString, 4> slot{};
    const qsizetype m = t.size();
    switch (m) {
    case 0:
        slot[2] = Ellipsis;
        break;
    case 1:
        slot[3] = t[0];
        break;
    case 2:
        slot[0] = t[0];
        slot[3] = t[1];
        break;
    case 3:
        slot[0] = t[0];
        slot[1] = t[1];
        slot[3] = t[2];
        break;
    case 4:
        slot[0] = t[0];
        slot[1] = t[1];
        slot[2] = t[2];
        slot[3] = t[3];
        break;
    default:
        slot[0] = t[0];
        slot[1] = t[1];
        slot[2] = Ellipsis;
        slot[3] = t[m - 1];
        break;
    }
    return slot;
}

// The code row: the first three letters each followed by one blank, then
// the rest of the code.
QString spacedCode(const QString& code)
{
    const QStringList letters = characters(code);
    QString shown;
    for (qsizetype i = 0; i < 3; ++i)
        shown += letters.value(i) + QLatin1Char(' ');
    for (qsizetype i = 3; i < letters.size(); ++i)
        shown += letters[i];
    return shown;
}

// The fifteen decomposition rows, which are hidden and shown together; the
// character, its pinyin and the remark stay in view.
std::array<pf::StaticText*, 15> decompositionRows(const w_zerak& w)
{
    return {w.st_hz2, w.st_line, w.st_step1, w.st_step2, w.st_step3, w.st_fj1, w.st_fj2, w.st_fj3,
            w.st_fj4, w.st_fj5, w.st_fj6, w.st_xz1, w.st_xz2, w.st_xz3, w.st_bm};
}

}  // namespace

Hints::Hints(w_zerak& window) : w(window) {}

void Hints::wf_visble()
{
    const bool show = ls_flag != QLatin1String("false");
    for (pf::StaticText* label : decompositionRows(w))
        label->SetVisible(show);
}

void Hints::nameCharacter(const QString& character)
{
    nameCharacter(character, w.ds_search ? character_rows::preferredRow(*w.ds_search, character) : 0);
}

void Hints::nameCharacter(const QString& character, long preferredRow)
{
    w.st_hz1->SetText(character);
    w.st_py->SetText(w.ds_search ? character_rows::pinyin(*w.ds_search, character) : QString(""));
    w.st_fjsm->SetText(w.ds_search ? character_rows::remarkOfRow(*w.ds_search, preferredRow) : QString(""));
}

long Hints::f_bestline(const QString& fun_hz)
{
    if (w.ds_search) {
        const long found = character_rows::preferredRow(*w.ds_search, fun_hz);
        if (found >= 1)
            return found;
    }

    // No usable row: the character alone, with empty rows.
    nameCharacter(fun_hz, 0);
    w.st_hz2->SetText(QString(""));
    w.st_line->Hide();
    for (int i = 1; i <= 6; ++i)
        w.st_fj(i)->SetText(QString(""));
    for (int i = 1; i <= 3; ++i)
        w.st_xz(i)->SetText(QString(""));
    w.st_bm->SetText(QString(""));
    return NoUsableRow;
}

void Hints::f_hzfj(const QString& fun_hz, Form form)
{
    if (form == CharacterAlone) {
        nameCharacter(fun_hz);
        for (pf::StaticText* label : decompositionRows(w))
            label->Hide();
        return;
    }

    // Without a usable row f_bestline names the character itself.
    const long row = f_bestline(fun_hz);
    if (row == NoUsableRow)
        return;
    nameCharacter(fun_hz, row);
    // f_bestline never chooses a row whose decomposition is blank.
    const pf::DataStore& store = *w.ds_search;
    QString decomposition = cell(store, row, u"hzfj");

    // Everything from the first ";" on is ignored; before it, a ":" puts an
    // explicit code in front of the components.
    const qsizetype tail = decomposition.indexOf(QLatin1Char(';'));
    if (tail >= 0)
        decomposition.truncate(tail);
    QString code;
    QString list;
    const qsizetype colon = decomposition.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        code = decomposition.left(colon);
        list = decomposition.mid(colon + 1);
    } else {
        code = cell(store, row, u"enter3");
        list = decomposition;
    }

    w.st_bm->SetText(spacedCode(code));

    const QStringList components = characters(list);
    const qsizetype comma = components.indexOf(QStringLiteral(","));
    std::array<QString, 6> slot{};
    if (comma < 0) {
        slot = plainSlots(components);
        w.st_hz2->Hide();
        w.st_line->Hide();
    } else {
        // The second component is taken apart again: its components follow
        // the first ",".
        w.st_hz2->Show();
        w.st_line->Show();
        slot[0] = components.value(0);
        slot[1] = components.value(1);
        w.st_hz2->SetText(slot[1]);
        const std::array<QString, 4> second = secondarySlots(components.mid(comma + 1));
        for (int k = 0; k < 4; ++k)
            slot[k + 2] = second[k];
    }
    for (int i = 1; i <= 6; ++i)
        w.st_fj(i)->SetText(slot[i - 1]);
    w.st_xz1->SetText(slot[0]);
    w.st_xz2->SetText(slot[1]);
    w.st_xz3->SetText(slot[5]);

    for (pf::StaticText* label : {w.st_fj1, w.st_fj2, w.st_fj3, w.st_fj4, w.st_fj5, w.st_fj6, w.st_xz1, w.st_xz2,
                                  w.st_xz3, w.st_step1, w.st_step2, w.st_step3, w.st_bm})
        label->Show();
}

void Hints::wf_fj(const QString& fun_hz)
{
    // The remark belongs to the panel's character: naming the character
    // writes it, with the pinyin beside it.
    const long row = f_bestline(fun_hz);
    if (row != NoUsableRow)
        nameCharacter(fun_hz, row);
}
