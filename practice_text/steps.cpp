// The step files (step table, step texts, key-characters text, explanation
// list) and loading a step from the step list.

#include "practice_text/practice_text.h"

#include "app/zerak.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"
#include "practice_text/review_text.h"
#include "practice_text/step_table.h"

#include <QFile>

namespace {

using step_table::cellOr;
using step_table::wholeNumber;

constexpr int StepTextCount = 7;

}  // namespace

PracticeText::PracticeText(w_zerak& window) : w(window) {}

QString PracticeText::readWholeText(const QString& path)
{
    // The buffer never carries the bytes of an earlier file into this read.
    lb_txt.clear();
    ll_filesetup = 0;
    // Only a regular file is read: a FIFO or a device reads as missing.
    QFile file;
    if (!pf::openRegularFile(file, path))
        return QString("");
    ll_filesetup = file.handle();
    lb_txt = file.readAll();
    const bool failed = file.error() != QFileDevice::NoError;
    file.close();
    ll_filesetup = 0;
    if (failed) {
        lb_txt.clear();
        return QString("");
    }
    return pf::decodeText(lb_txt);
}

void PracticeText::wf_bzexecl()
{
    const QString& folder = w.app.gs_path;
    w.dw_bz->Reset();
    w.dw_bz->ImportFile(pf::joinPath(folder, QStringLiteral("\\explain\\explain.txt")), 2);

    // A row without a name would stand in the list like the empty entry that
    // means "no step", so it gets no entry of its own.
    for (long row = 1; row <= w.dw_bz->RowCount(); ++row) {
        const QString name = cellOr(*w.dw_bz, row, QStringLiteral("as_name"), QString());
        if (!name.isEmpty())
            w.ddlb_1->AddItem(name);
    }
    w.ddlb_1->AddItem(QString(""));

    ls_word.clear();
    for (int n = 1; n <= StepTextCount; ++n)
        ls_word.append(readWholeText(
            pf::joinPath(folder, QStringLiteral("\\step\\st") + QString::number(n) + QStringLiteral(".txt"))));
    key_tips = readWholeText(pf::joinPath(folder, QStringLiteral("\\step\\Keytips.txt")));
}

void PracticeText::wf_smexecl()
{
    w.dw_sm->Reset();
    w.dw_sm->ImportFile(pf::joinPath(w.app.gs_path, QStringLiteral("\\explain\\sm.txt")), 2);
}

void PracticeText::ddlb_1_selectionchanged(int)
{
    w.st_time->SetText(QStringLiteral("00:00:00"));
    w.ddlb_3->SelectItem(1);

    pf::DataWindow& table = *w.dw_bz;
    const long row = step_table::findRow(table, QStringLiteral("as_name"), w.ddlb_1->Text());
    if (row < 1)
        return;

    const QString description = cellOr(table, row, QStringLiteral("as_bz"), QString(""));
    const long explanationRow = wholeNumber(cellOr(table, row, QStringLiteral("as_sm"), QStringLiteral("-1")));
    const long step = wholeNumber(cellOr(table, row, QStringLiteral("as_xh"), QStringLiteral("0")));

    // A step without a practice text is refused before anything changes.
    if (step < 1 || step > 6)
        return;

    if (explanationRow >= 1 && explanationRow <= w.dw_sm->RowCount()) {
        w.dw_sm->SelectRow(0, false);
        w.dw_sm->SelectRow(explanationRow, true);
        w.dw_sm->ScrollToRow(explanationRow);
        f_showsm(explanationRow);
    }
    w.st_message->SetText(description);

    resetPosition();

    auto stepText = [this](int n) { return ls_word.value(n - 1, QString("")); };
    QString practice;
    if (step == 6)
        practice = stepText(1) + stepText(2) + stepText(3) + stepText(4) + stepText(6);
    else
        practice = stepText(static_cast<int>(step));
    practice = w_zerak::gf_replace(practice, QStringLiteral("\r"), QString(""));
    practice = w_zerak::gf_replace(practice, QStringLiteral("\n"), QString(""));

    if (step == 6) {
        practice = reviewText(practice, [](long n) { return pf::runtime().random->rand(n); });
        w.cbx_f1->SetChecked(false);
        w.hints.cbx_f1_clicked();
    }

    showLoadedText(practice);
}
