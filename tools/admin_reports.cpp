// The four reports of the administration window. Each runs on the store as
// it is when its button is clicked (base-edition rows in the store's current
// order), replaces the text of the report box and, except the pattern search,
// writes its count into the count label after every finding.

#include "tools/w_admin.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "platform/widgets/controls.h"
#include "practice_window/w_zerak.h"

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString cell(const pf::DataStore& store, long row, QStringView column)
{
    return store.GetItemString(row, column).value_or(QString());
}

// A stored code without its "^" marks.
QString withoutCaret(const QString& code)
{
    return w_zerak::gf_replace(code, QStringLiteral("^"), QStringLiteral(""));
}

QString countOfLimit(long count, long limit)
{
    return QString::number(count) + QStringLiteral(" / ") + QString::number(limit);
}

}  // namespace

// Every two-letter code from aa to zz that the letter selector admits, with the
// character of its first row or marked as empty.
void w_admin::cb_double_clicked()
{
    mle_input->SetText(QString());
    const QString selector = sle_double->Text();
    const long rows = ds_point ? ds_point->RowCount() : 0;
    const bool usedSuppressed = selector.contains(u'_');

    QString report;
    long used = 0;
    long empty = 0;
    for (char16_t first = u'a'; first <= u'z'; ++first) {
        for (char16_t second = u'a'; second <= u'z'; ++second) {
            const QChar a(first);
            const QChar b(second);
            if (selector.contains(a.toUpper()) || selector.contains(b.toUpper()))
                continue;
            if (!selector.contains(a) && !selector.contains(b))
                continue;
            const QString pair = QString(a) + b;
            const long found = ds_point
                ? ds_point->Find(QStringLiteral("enter3 = ") + pf::quoted(pair, u'\''), 1, rows)
                : 0;
            if (found > 0) {
                if (usedSuppressed)
                    continue;
                report += pair + QStringLiteral("    ") + cell(*ds_point, found, u"hz") + CrLf;
                ++used;
            } else {
                report += pair + QStringLiteral("    ") + CrLf;
                ++empty;
            }
            st_c->SetText(QStringLiteral("简码：") + QString::number(used) + QStringLiteral(" / 空码：") +
                          QString::number(empty));
        }
    }
    mle_input->SetText(report);
}

// The rows among the first `limit` whose code contains v, in store order.
void w_admin::cb_v_clicked()
{
    mle_input->SetText(QString());
    QString report;
    if (ds_point) {
        const long limit = rowLimit();
        const long last = std::min(limit, ds_point->RowCount());
        long count = 0;
        long start = 1;
        while (start <= last) {
            const long found = ds_point->Find(QStringLiteral("enter3 like '%v%'"), start, last);
            if (found <= 0)
                break;
            report += withoutCaret(cell(*ds_point, found, u"enter3")) + QStringLiteral("  ") +
                      cell(*ds_point, found, u"hz") + CrLf;
            ++count;
            st_c->SetText(countOfLimit(count, limit));
            start = found + 1;
        }
    }
    mle_input->SetText(report);
}

// Every row of the store whose code matches the pattern of em_code ("*" any
// run of characters, "?" one character); the count label is left alone.
void w_admin::cb_s_clicked()
{
    const long rows = ds_point ? ds_point->RowCount() : 0;
    mle_input->SetText(QString());
    QString pattern = w_zerak::gf_replace(em_code->Text(), QStringLiteral("*"), QStringLiteral("%"));
    pattern = w_zerak::gf_replace(pattern, QStringLiteral("?"), QStringLiteral("_"));
    // Typed text enters the condition only as a quoted literal.
    const QString condition = QStringLiteral("enter3 like ") + pf::quoted(pattern);

    QString report;
    long start = 1;
    while (ds_point && start <= rows) {
        const long found = ds_point->Find(condition, start, rows);
        if (found <= 0)
            break;
        report += cell(*ds_point, found, u"hz") + QStringLiteral("   ") + cell(*ds_point, found, u"enter3") + CrLf;
        start = found + 1;
    }
    mle_input->SetText(report);
}

// Codes that two or more of the first `limit` rows share, in code order; the
// store stays sorted by code afterwards.
void w_admin::cb_check_clicked()
{
    mle_input->SetText(QString());
    if (!ds_point)
        return;
    ds_point->SetSort(QStringLiteral("enter3"));
    ds_point->Sort();

    const long limit = rowLimit();
    const long last = std::min(limit, ds_point->RowCount());
    const bool skipLongCodes = cbx_4->Checked();

    QString report;
    long count = 0;
    long first = 1;
    while (first < last) {
        const QString key = withoutCaret(cell(*ds_point, first, u"enter3"));
        // The run goes on while the stored codes equal the key; a stored code
        // with a "^" therefore never joins a run that another row begins.
        long end = ds_point->Find(QStringLiteral("enter3 <> ") + pf::quoted(key), first + 1, last);
        if (end < 0)
            break;
        if (end == 0)
            end = last + 1;
        if (end - first >= 2 && !(skipLongCodes && key.size() > 3)) {
            report += key + QStringLiteral("  ");
            for (long row = first; row < end; ++row)
                report += cell(*ds_point, row, u"hz");
            report += CrLf;
            ++count;
            st_c->SetText(countOfLimit(count, limit));
        }
        first = end;
    }
    mle_input->SetText(report);
}
