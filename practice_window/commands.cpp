// The practice window's commands: reset, pause and continue, look-up,
// article manager, key help, administration entry and the web link.

#include "app/zerak.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"

namespace {
const QString Pause = QStringLiteral("暂停");
const QString Continue = QStringLiteral("继续");

// Look-up and article manager pause a running clock before their window opens.
void pauseRunningClock(w_zerak& w)
{
    if (w.text.ls_time == QLatin1String("1")) {
        w.text.ls_time = QStringLiteral("2");
        w.cb_5->SetText(Continue);
        w.Timer(0);
    }
}
}  // namespace

void w_zerak::cb_6_clicked()
{
    // The clock stops before anything is reloaded: no tick while a box of
    // the reload is open writes into the labels reset here.
    Timer(0);
    text.ls_time = QStringLiteral("1");
    text.l_time = 0;
    st_time->SetText(QStringLiteral("00:00:00"));
    st_speed->SetText(QStringLiteral("0字/分"));
    st_jd->SetText(QStringLiteral("0.00%"));
    st_py->SetText(QString(""));
    // The step list's handler reloads the step the list shows (none during
    // article practice).
    text.ddlb_1_selectionchanged(1);
    dw_2->Reset();
    cb_5->SetText(Pause);
    Timer(0);
}

void w_zerak::cb_5_clicked()
{
    if (text.ls_time == QLatin1String("1")) {
        text.ls_time = QStringLiteral("2");
        cb_5->SetText(Continue);
        Timer(0);
    } else {
        // A text loaded and not started yet: its time starts from 0, so no
        // seconds of an earlier text flow into it.
        if (text.ls_time == QLatin1String("0"))
            text.l_time = 0;
        text.ls_time = QStringLiteral("1");
        cb_5->SetText(Pause);
        Timer(1);
    }
    dw_1->SetFocus();
}

void w_zerak::cb_4_clicked()
{
    pauseRunningClock(*this);
    app.Open_w_seek();
}

void w_zerak::st_word_doubleclicked()
{
    pauseRunningClock(*this);
    app.Open_w_word();
}

void w_zerak::cb_help_clicked()
{
    pf::MessageBox(QStringLiteral("快捷键提示"),
                   QStringLiteral("F1  拆解提示\nF6  CT设置\nF7  切换字体\nF8  减小字号\nF9  增大字号"),
                   pf::Icon::Information, pf::Buttons::OK);
    dw_1->SetFocus();
}

void w_zerak::p_qr_doubleclicked()
{
    app.Open_w_admin();
}

void w_zerak::p_logo_clicked()
{
    pf::runtime().desktop->openUrl(app.webAddress());
}
