// The hint switch "显示说明": off hides the decomposition rows' fixed parts
// and empties the components, roots and code; on shows the captions and the
// marker. Either way the typing grid gets the focus, so that its focus rules
// refill the panel in the new state.

#include "hints/hints.h"
#include "practice_window/w_zerak.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

void Hints::cbx_f1_clicked()
{
    if (!w.cbx_f1->Checked()) {
        w.st_hz2->SetVisible(false);
        w.st_line->SetVisible(false);
        w.st_step1->SetVisible(false);
        for (int i = 1; i <= 6; ++i)
            w.st_fj(i)->SetText(QString(QLatin1String("")));
        w.st_step2->SetVisible(false);
        for (int i = 1; i <= 3; ++i)
            w.st_xz(i)->SetText(QString(QLatin1String("")));
        w.st_step3->SetVisible(false);
        w.st_bm->SetText(QString(QLatin1String("")));
    } else {
        w.st_step1->SetVisible(true);
        w.st_step2->SetVisible(true);
        w.st_step3->SetVisible(true);
        w.st_hz2->SetVisible(true);
        w.st_line->SetVisible(true);
    }
    w.dw_1->SetFocus();
}
