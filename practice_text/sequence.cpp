#include "practice_text/practice_text.h"
#include "practice_window/w_zerak.h"

#include "platform/engine/quote.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

// Ends the practice of the current text and goes on with the step sequence:
// the step after the one the step list names (step 1 after the last step and
// after an article), announced with a message box.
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
    const QString current = w.ddlb_1->Text();
    long stepNumber = 0;
    const long currentRow = steps.Find(QStringLiteral("as_name = ") + pf::quoted(current), 1, steps.RowCount());
    if (currentRow >= 1)
        stepNumber = steps.GetItemString(currentRow, QStringLiteral("as_xh")).value_or(QString()).trimmed().toLong();

    const auto loadStep = [&](long row) {
        w.ddlb_1->SetText(steps.GetItemString(row, QStringLiteral("as_name")).value_or(QString()));
        ddlb_1_selectionchanged(0);
    };

    const long nextRow = steps.Find(QStringLiteral("as_xh = ") + pf::quoted(QString::number(stepNumber + 1)), 1,
                                    steps.RowCount());
    if (nextRow >= 1) {
        const QString description = steps.GetItemString(nextRow, QStringLiteral("as_bz")).value_or(QString());
        pf::MessageBox(QStringLiteral("提示"), current + QStringLiteral("练习结束!\n\n下一步") + description);
        loadStep(nextRow);
    } else {
        pf::MessageBox(QStringLiteral("提示"), QStringLiteral("恭喜你已经完成所有步骤!"));
        const long firstRow = steps.Find(QStringLiteral("as_xh = \"1\""), 1, steps.RowCount());
        if (firstRow >= 1)
            loadStep(firstRow);
    }

    if (w.grid.ll_colname > 20)
        w.grid.ll_colname -= 20;
    w.dw_2->Reset();
    ll_history = 0;
    w.Timer(0);
}
