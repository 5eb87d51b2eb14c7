#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"
#include "typing_grid/check_colours.h"

#include "platform/widgets/datawindow.h"

#include <array>
#include <utility>

namespace {

// An ASCII punctuation mark and its Chinese form; a pair counts as the same
// character when a cell is checked.
const std::array<std::pair<char16_t, char16_t>, 18> kPunctuationPairs = {{
    {u',', u'\uFF0C'},  // ，
    {u'.', u'\u3002'},  // 。
    {u'!', u'\uFF01'},  // ！
    {u'?', u'\uFF1F'},  // ？
    {u':', u'\uFF1A'},  // ：
    {u';', u'\uFF1B'},  // ；
    {u'(', u'\uFF08'},  // （
    {u')', u'\uFF09'},  // ）
    {u'^', u'\u2026'},  // …
    {u'<', u'\u300A'},  // 《
    {u'>', u'\u300B'},  // 》
    {u'"', u'\u201C'},  // “
    {u'"', u'\u201D'},  // ”
    {u'\'', u'\u2018'}, // ‘
    {u'\'', u'\u2019'}, // ’
    {u'_', u'\u2014'},  // —
    {u'\\', u'\u3001'}, // 、
    {u'/', u'\u3001'},  // 、
}};

bool isChar(const QString& text, char16_t ch)
{
    return text.size() == 1 && text.at(0).unicode() == ch;
}

}  // namespace

// Checks the current cell: compares what was entered with the target,
// colours the cell's entry cell and small field red, black or blue and
// counts it.
int TypingGrid::wf_check()
{
    const long n = ll_colname;
    const QString cell = QString::number(n);
    w.dw_1->AcceptText();

    const pf::Value target = w.dw_1->GetItemString(1, QStringLiteral("as_chinese") + cell);
    const pf::Value entered = w.dw_1->GetItemString(1, QStringLiteral("as_hz") + cell);
    const pf::Value typed = w.dw_1->GetItemString(1, QStringLiteral("as_code") + cell);

    const QString targetText = target.value_or(QString());
    QString compared = entered.value_or(QString());
    for (const auto& [ascii, chinese] : kPunctuationPairs) {
        if ((isChar(targetText, ascii) && isChar(compared, chinese))
            || (isChar(compared, ascii) && isChar(targetText, chinese)))
            compared = targetText;
    }

    long colourNumber = check_colours::Right;
    int rightDelta = 1;
    if (targetText != compared) {
        colourNumber = check_colours::Wrong;
        rightDelta = 0;
    } else if (typed && *typed == compared) {
        colourNumber = check_colours::RightByOtherInput;
        rightDelta = -1;
    }
    const QString colour = QString::number(colourNumber);
    w.dw_1->Modify(QStringLiteral("as_hz") + cell + QStringLiteral(".Color='") + colour + QLatin1Char('\''));
    w.dw_1->Modify(QStringLiteral("as_code") + cell + QStringLiteral(".Color='") + colour + QLatin1Char('\''));
    ll_truenum += rightDelta;
    ll_hznum += 1;
    rememberCheck(n, rightDelta);
    return 1;
}

// 0 when the text begins with one of the lower-case letters a to z (a
// code), otherwise 1 (also for an empty or null text).
int TypingGrid::wf_letter(const QString& as_col)
{
    if (as_col.isEmpty())
        return 1;
    const QChar first = as_col.at(0);
    return (first >= QLatin1Char('a') && first <= QLatin1Char('z')) ? 0 : 1;
}

// Remembers what the check of `cell` added to the correct count. The
// records belong to one run through one text: the first check after a load
// (typed count still 0) or of another text starts them afresh.
void TypingGrid::rememberCheck(long cell, int rightDelta)
{
    if (ll_hznum <= 1 || checkedText != w.text.ls_string) {
        checkedCells.clear();
        checkedText = w.text.ls_string;
    }
    checkedCells.insert(w.text.ll_pagenum + cell - 1, rightDelta);
}

// The last check of `cell` on the page shown, forgotten; false when that
// cell has not been checked in this run.
bool TypingGrid::takeBackCheck(long cell, int* rightDelta)
{
    if (checkedText != w.text.ls_string)
        return false;
    const long position = w.text.ll_pagenum + cell - 1;
    const auto it = checkedCells.constFind(position);
    if (it == checkedCells.constEnd())
        return false;
    *rightDelta = it.value();
    checkedCells.erase(it);
    return true;
}
