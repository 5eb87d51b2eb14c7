#include "practice_window/w_zerak.h"

#include "app/zerak.h"
#include "platform/engine/datastore.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak_design.h"
#include "typing_grid/check_colours.h"
#include "typing_grid/d_zerak.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <map>

w_zerak::w_zerak(zerak& application, QWidget* parent)
    : pf::Window(parent), app(application), text(*this), grid(*this), hints(*this),
      heightUnits_(w_zerak_window::Height)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarvik输入法 - 用科技书写汉字"));
    setWindowIcon(pf::iconFromFile(pf::joinPath(QDir::currentPath(), QStringLiteral("assets\\logo.ico"))));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pf::toQColor(w_zerak_window::Background));
    setPalette(pal);

    is_path = app.gs_path;
    timer_ = pf::runtime().makeTimer(this);
    timer_->onTick = [this] { text.timer(); };

    createControls();
    // The frame: a sunken edge around the client area.
    new pf::ClientEdge(this);
    connectEvents();
    SetWindowHeight(w_zerak_window::Height);
}

// Defined here rather than in the header, where the types held by unique_ptr are only declared and
// could not be deleted.
w_zerak::~w_zerak() = default;

void w_zerak::createControls()
{
    const pf::ControlSet made(w_zerakDesign(), this);
    auto get = [&made](const char* name, auto*& member) { made.bind(name, member); };
#define ZERAK_CONTROL(name) get(#name, name)
    ZERAK_CONTROL(st_version); ZERAK_CONTROL(mle_1); ZERAK_CONTROL(p_jwb); ZERAK_CONTROL(pb_2);
    ZERAK_CONTROL(pb_1); ZERAK_CONTROL(p_qr); ZERAK_CONTROL(cb_6); ZERAK_CONTROL(cb_5);
    ZERAK_CONTROL(cb_4); ZERAK_CONTROL(ddlb_3); ZERAK_CONTROL(st_word); ZERAK_CONTROL(cb_help);
    ZERAK_CONTROL(dw_sm); ZERAK_CONTROL(dw_bz); ZERAK_CONTROL(dw_2); ZERAK_CONTROL(st_py);
    ZERAK_CONTROL(st_true); ZERAK_CONTROL(st_jd); ZERAK_CONTROL(st_speed); ZERAK_CONTROL(p_5);
    ZERAK_CONTROL(p_4); ZERAK_CONTROL(p_3); ZERAK_CONTROL(p_2); ZERAK_CONTROL(st_10);
    ZERAK_CONTROL(st_9); ZERAK_CONTROL(st_8); ZERAK_CONTROL(st_7); ZERAK_CONTROL(st_6);
    ZERAK_CONTROL(st_5); ZERAK_CONTROL(p_logo); ZERAK_CONTROL(st_message); ZERAK_CONTROL(st_page);
    ZERAK_CONTROL(st_fjsm); ZERAK_CONTROL(st_qdyx); ZERAK_CONTROL(st_bm); ZERAK_CONTROL(st_xz3);
    ZERAK_CONTROL(st_xz1); ZERAK_CONTROL(st_xz2); ZERAK_CONTROL(st_fj6); ZERAK_CONTROL(st_fj5);
    ZERAK_CONTROL(st_fj4); ZERAK_CONTROL(st_fj3); ZERAK_CONTROL(st_fj2); ZERAK_CONTROL(st_fj1);
    ZERAK_CONTROL(st_step3); ZERAK_CONTROL(st_step2); ZERAK_CONTROL(st_step1); ZERAK_CONTROL(st_line);
    ZERAK_CONTROL(st_hz2); ZERAK_CONTROL(st_hz1); ZERAK_CONTROL(ddlb_2); ZERAK_CONTROL(st_time);
    ZERAK_CONTROL(dw_1); ZERAK_CONTROL(ddlb_1); ZERAK_CONTROL(st_black); ZERAK_CONTROL(gb_2);
    ZERAK_CONTROL(st_2); ZERAK_CONTROL(dw_filter); ZERAK_CONTROL(gb_1); ZERAK_CONTROL(gb_4);
    ZERAK_CONTROL(st_debug); ZERAK_CONTROL(st_sm); ZERAK_CONTROL(gb_3); ZERAK_CONTROL(cbx_f1);
    ZERAK_CONTROL(p_mius);
#undef ZERAK_CONTROL

    // The typing grid's object; the other grids get theirs in the open event.
    dw_1->SetDataObject(d_zerak());
    check_colours::tellInWords(*dw_1);

}

void w_zerak::connectEvents()
{
    cb_6->clicked = [this] { cb_6_clicked(); };
    cb_5->clicked = [this] { cb_5_clicked(); };
    cb_4->clicked = [this] { cb_4_clicked(); };
    st_word->doubleclicked = [this] { st_word_doubleclicked(); };
    cb_help->clicked = [this] { cb_help_clicked(); };
    p_qr->doubleclicked = [this] { p_qr_doubleclicked(); };
    p_logo->clicked = [this] { p_logo_clicked(); };

    ddlb_1->selectionchanged = [this](int index) { text.ddlb_1_selectionchanged(index); };
    ddlb_3->selectionchanged = [this](int index) { text.ddlb_3_selectionchanged(index); };
    pb_1->clicked = [this] { text.pb_1_clicked(); };
    pb_2->clicked = [this] { text.pb_2_clicked(); };
    dw_sm->clicked = [this](long row, const QString&) { text.dw_sm_clicked(row); };
    cbx_f1->clicked = [this] { hints.cbx_f1_clicked(); };

    dw_1->ue_key = [this](int key, unsigned flags) { return grid.ue_key(key, flags); };
    dw_1->editchanged = [this](long row, const QString& column, const QString& data) {
        return grid.editchanged(row, column, data);
    };
    dw_1->itemchanged = [this](long row, const QString& column, const QString& data) {
        return grid.itemchanged(row, column, data);
    };
    dw_1->itemfocuschanged = [this](long row, const QString& column) {
        return hints.itemfocuschanged(row, column);
    };
    dw_1->getfocus = [this] { return hints.getfocus(); };
    dw_1->other = [this](unsigned message) { return grid.other(message); };
}

void w_zerak::openWindow()
{
    // Centred on the screen; the learner cannot resize it.
    const QSize outer(pf::unitsToPixelsX(w_zerak_window::Width), pf::unitsToPixelsY(heightUnits_));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
    // The window is already visible when its open event runs. Activation reported through
    // changeEvent also calls activate, so that routine must bear being called more than once.
    show();
    open();
    activate();
}

void w_zerak::SetWindowHeight(int units)
{
    heightUnits_ = units;
    // The design sizes are the outer size; the frame is the window system's.
    const int titleBar = pf::unitsToPixelsY(100);
    // Equal minimum and maximum sizes keep the user from resizing. For a height of 2400 units the
    // client area gets the pixels of 2400 less those of 100, while heightUnits_ still holds 2400.
    setFixedSize(pf::unitsToPixelsX(w_zerak_window::Width) - pf::unitsToPixelsX(40),
                 pf::unitsToPixelsY(units) - titleBar);
}

int w_zerak::WindowHeight() const
{
    return heightUnits_;
}

void w_zerak::Timer(int seconds)
{
    if (seconds > 0)
        timer_->start(seconds);
    else
        timer_->stop();
}

bool w_zerak::timerRunning() const
{
    return timer_->isRunning();
}

QString w_zerak::gf_replace(const QString& as_source, const QString& as_old, const QString& as_new)
{
    return TypingGrid::gf_replace(as_source, as_old, as_new);
}

pf::StaticText* w_zerak::st_fj(int i) const
{
    // Numbers count from 1: 1 gives st_fj1, 6 gives st_fj6, while 0 or 7 gives null, which the
    // caller has to expect.
    pf::StaticText* const labels[] = {st_fj1, st_fj2, st_fj3, st_fj4, st_fj5, st_fj6};
    return (i >= 1 && i <= 6) ? labels[i - 1] : nullptr;
}

pf::StaticText* w_zerak::st_xz(int i) const
{
    pf::StaticText* const labels[] = {st_xz1, st_xz2, st_xz3};
    return (i >= 1 && i <= 3) ? labels[i - 1] : nullptr;
}

void w_zerak::closeEvent(QCloseEvent* event)
{
    // A further close event must not run close_event twice. The timer stops first, so no tick
    // reaches the practice text while closing is under way.
    if (!closed_) {
        closed_ = true;
        timer_->stop();
        close_event();
    }
    event->accept();
}

void w_zerak::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation too; the second test lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
    QWidget::changeEvent(event);
}
