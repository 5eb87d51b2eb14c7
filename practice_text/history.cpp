#include "practice_text/practice_text.h"
#include "practice_text/objects.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

#include "app/zerak.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kHistoryColumns = 10;
const QString kBlankCell = QStringLiteral("    ");

QString historyColumn(int k)
{
    return QStringLiteral("as_history") + QString::number(k);
}

// A code-row cell: padded with blanks on the right to four characters.
QString paddedToFour(const QString& cell)
{
    return cell + QString(qMax(0L, 4 - text_chars::length(cell)), QLatin1Char(' '));
}

// One history row from ten cells of the typing grid, starting after `first`.
// A cell that holds no value stays without one.
void appendRow(pf::DataWindow& history, const pf::DataWindow& grid, const QString& prefix, int first,
               bool codeRow)
{
    const long row = history.InsertRow(0);
    for (int k = 1; k <= kHistoryColumns; ++k) {
        const pf::Value cell = grid.GetItemString(1, prefix + QString::number(first + k));
        pf::Value stored;
        if (cell)
            stored = codeRow ? paddedToFour(*cell) : QStringLiteral(" ") + *cell + QStringLiteral(" ");
        history.SetItem(row, historyColumn(k), stored);
    }
}

}  // namespace

// The history list: ten text cells per row, six rows per finished page.
pf::DataWindowObject d_history()
{
    pf::DataWindowObject object;
    object.name = QStringLiteral("d_history");
    for (int k = 1; k <= kHistoryColumns; ++k)
        object.columns.append(historyColumn(k));
    return object;
}

// Appends the page in the typing grid to the history list: for cells 1 to
// 10 and then 11 to 20 a row of targets, a row of entries and a row of codes.
void PracticeText::wf_send()
{
    ll_history = 1;
    for (int first : {0, 10}) {
        appendRow(*w.dw_2, *w.dw_1, QStringLiteral("as_chinese"), first, false);
        appendRow(*w.dw_2, *w.dw_1, QStringLiteral("as_code"), first, false);
        appendRow(*w.dw_2, *w.dw_1, QStringLiteral("as_hz"), first, true);
    }
}

// Appends the last page and writes the whole history list, with the time and
// the speed, to history\yyyymmddhhmmss.in (ANSI text, CR LF).
void PracticeText::wf_history()
{
    w.dw_1->AcceptText();
    wf_send();

    const QString stamp = pf::runtime().clock->now().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString path = pf::joinPath(w.app.gs_path, QStringLiteral("\\history\\") + stamp + QStringLiteral(".in"));

    QString record;
    pf::DataWindow& history = *w.dw_2;
    for (long row = 1; row <= history.RowCount(); ++row) {
        for (int k = 1; k <= kHistoryColumns; ++k) {
            const pf::Value cell = history.GetItemString(row, historyColumn(k));
            record += QLatin1Char('|') + (cell && !cell->isEmpty() ? *cell : kBlankCell);
        }
        record += QStringLiteral("\r\n");
    }
    record += QStringLiteral("耗时:") + w.st_time->Text() + QStringLiteral("   速度") + w.st_speed->Text()
        + QStringLiteral("\r\n");

    const QFileInfo target(path);
    if (target.exists()) {
        const int answer = pf::MessageBox(QStringLiteral("提示"), QStringLiteral("该文件已经存在,是否覆盖?"),
                                          pf::Icon::Exclamation, pf::Buttons::OKCancel, 2);
        if (answer != 1)
            return;
    }
    // The folder is made when it is missing; the old record is replaced
    // as a whole, never appended to.
    const bool written = QDir().mkpath(target.absolutePath()) && pf::writeTextFile(path, record);
    // Temporaries that killed writes of earlier records left in the folder.
    pf::removeTemporariesIn(target.absolutePath());
    if (!written) {
        pf::MessageBox(QStringLiteral("提示"), QStringLiteral("练习记录无法保存:\n") + QDir::toNativeSeparators(path),
                       pf::Icon::Exclamation);
    }
}
