#include "practice_text/practice_text.h"
#include "practice_text/step_table.h"
#include "practice_window/w_zerak.h"

#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

// Ends the practice of the current text and goes on with the step sequence:
// the step after the one the step list names (step 1 after the last step and
// after an article), announced with a message box. Steps follow each other
// by their numbers in the step table, compared as text ("03" is not 3).
void PracticeText::wf_next()
{
    // The timer stops first, so that no tick during the boxes below writes
    // the finished text's statistics into the next one.
    w.Timer(0);
    ls_time = QStringLiteral("1");
    l_time = 0;
    w.st_time->SetText(QStringLiteral("00:00:00"));
    w.st_speed->SetText(QStringLiteral("0字/分"));
    w.st_jd->SetText(QStringLiteral("0.00%"));

    pf::DataWindow& steps = *w.dw_bz;
    const QString number = QStringLiteral("as_xh");
    const QString current = w.ddlb_1->Text();
    // Read the same way as the step loader reads it (0 when no row matches).
    const long currentRow = step_table::findRow(steps, QStringLiteral("as_name"), current);
    const long stepNumber =
        currentRow > 0 ? step_table::wholeNumber(step_table::cellOr(steps, currentRow, number, QStringLiteral("0")))
                       : 0;

    const auto loadStep = [&](long row) {
        w.ddlb_1->SetText(steps.GetItemString(row, QStringLiteral("as_name")).value_or(QString()));
        ddlb_1_selectionchanged(0);
    };

    const long nextRow = step_table::findRow(steps, number, QString::number(stepNumber + 1));
    if (nextRow > 0) {
        const QString description = steps.GetItemString(nextRow, QStringLiteral("as_bz")).value_or(QString());
        pf::MessageBox(QStringLiteral("提示"), current + QStringLiteral("练习结束!\n\n下一步") + description);
        loadStep(nextRow);
    } else {
        pf::MessageBox(QStringLiteral("提示"), QStringLiteral("恭喜你已经完成所有步骤!"));
        const long firstRow = step_table::findRow(steps, number, QStringLiteral("1"));
        if (firstRow > 0)
            loadStep(firstRow);
    }

    if (w.grid.ll_colname > 20)
        w.grid.ll_colname -= 20;
    w.dw_2->Reset();
    ll_history = 0;
    w.Timer(0);
}
