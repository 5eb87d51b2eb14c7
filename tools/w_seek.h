#pragma once
// The code lookup window: codes by character or code prefix, in the base
// edition ("f1") or with the extended edition's short codes ("f2").
//
// The lookup grid holds every row of the code table; the window only chooses
// which rows are in view (the filter) and in which order (the sort list). It
// touches nothing of the practice window.

#include "platform/widgets/window.h"

#include <QWidget>

#include <vector>

class zerak;
class QCloseEvent;

namespace pf {
class CheckBox;
class CommandButton;
class DataWindow;
class Rectangle;
class SingleLineEdit;
class StaticText;
struct ControlDesign;
}  // namespace pf

class w_seek : public pf::Window {
    Q_OBJECT
public:
    // Creates the controls and runs the open event; the caller shows it.
    explicit w_seek(zerak& app, QWidget* parent = nullptr);
    ~w_seek() override;

    // The design of the window's controls, in creation order.
    static const std::vector<pf::ControlDesign>& design();

    // ---- window function ----------------------------------------------------
    // Filters and sorts the lookup grid from the input and the edition mode.
    void search();

    // ---- events ---------------------------------------------------------------
    void open();
    void cb_close_clicked();
    void cbx_op_clicked();
    void cb_ff_clicked();
    void sle_hz_key_up(int key, unsigned keyflags);
    void sle_hz_modified();
    void cb_sc_clicked();

    // ---- controls, creation order ---------------------------------------------
    pf::CommandButton* cb_close = nullptr;
    pf::CheckBox* cbx_op = nullptr;
    pf::DataWindow* dw_1 = nullptr;
    pf::CommandButton* cb_ff = nullptr;
    pf::StaticText* st_3 = nullptr;
    pf::Rectangle* r_1 = nullptr;
    pf::SingleLineEdit* sle_hz = nullptr;
    pf::CommandButton* cb_sc = nullptr;

private:
    void createControls();
    void connectEvents();

    zerak& app_;
};
