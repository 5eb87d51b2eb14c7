#pragma once
// The practice window: its 65 controls, the search store over the code
// table, its open, activate and close events and its commands. The practice
// text, the typing grid and the decomposition hints each have one object
// here that owns their part of the practice state.

#include "hints/hints.h"
#include "practice_text/practice_text.h"
#include "typing_grid/typing_grid.h"

#include "platform/widgets/window.h"

#include <QWidget>

#include <memory>

class zerak;

namespace pf {
class DataStore;
class DataWindow;
class StaticText;
class CommandButton;
class Picture;
class PictureButton;
class DropDownList;
class MultiLineEdit;
class CheckBox;
class GroupBox;
class WindowTimer;
}  // namespace pf

class w_zerak : public pf::Window {
    Q_OBJECT
public:
    explicit w_zerak(zerak& application, QWidget* parent = nullptr);
    ~w_zerak() override;

    zerak& app;

    // Shows the window centred and runs its open event, then activate.
    void openWindow();

    // ---- events -----------------------------------------------------------
    void open();
    void activate();
    void close_event();        // the window's close event (settings written back)

    // ---- commands ---------------------------------------------------------
    void cb_6_clicked();       // reset
    void cb_5_clicked();       // pause and continue
    void cb_4_clicked();       // look-up
    void st_word_doubleclicked();  // article manager
    void cb_help_clicked();    // key help
    void p_qr_doubleclicked(); // administration entry
    void p_logo_clicked();     // web link

    // Loads the code table into the candidate pop-up and the search store
    // (step 2 of the open event).
    void loadCodeTable();

    // The window timer: 1 starts it (afresh) with a one-second interval, 0 stops it.
    void Timer(int seconds);
    bool timerRunning() const;

    // The window function of the same name (the one string replacement).
    static QString gf_replace(const QString& as_source, const QString& as_old, const QString& as_new);

    // ---- instance variables ---------------------------------------------
    QString is_path;                             // the program folder, for the article manager
    std::unique_ptr<pf::DataStore> ds_search;    // search store over the code table

    PracticeText text;   // practice texts, steps and practice record
    TypingGrid grid;     // typing grid and entry checking
    Hints hints;         // decomposition hints

    // ---- controls, creation order -----------------------------------------
    pf::StaticText* st_version = nullptr;
    pf::MultiLineEdit* mle_1 = nullptr;
    pf::Picture* p_jwb = nullptr;
    pf::PictureButton* pb_2 = nullptr;
    pf::PictureButton* pb_1 = nullptr;
    pf::Picture* p_qr = nullptr;
    pf::CommandButton* cb_6 = nullptr;
    pf::CommandButton* cb_5 = nullptr;
    pf::CommandButton* cb_4 = nullptr;
    pf::DropDownList* ddlb_3 = nullptr;
    pf::StaticText* st_word = nullptr;
    pf::CommandButton* cb_help = nullptr;
    pf::DataWindow* dw_sm = nullptr;
    pf::DataWindow* dw_bz = nullptr;
    pf::DataWindow* dw_2 = nullptr;
    pf::StaticText* st_py = nullptr;
    pf::StaticText* st_true = nullptr;
    pf::StaticText* st_jd = nullptr;
    pf::StaticText* st_speed = nullptr;
    pf::Picture* p_5 = nullptr;
    pf::Picture* p_4 = nullptr;
    pf::Picture* p_3 = nullptr;
    pf::Picture* p_2 = nullptr;
    pf::StaticText* st_10 = nullptr;
    pf::StaticText* st_9 = nullptr;
    pf::StaticText* st_8 = nullptr;
    pf::StaticText* st_7 = nullptr;
    pf::StaticText* st_6 = nullptr;
    pf::StaticText* st_5 = nullptr;
    pf::Picture* p_logo = nullptr;
    pf::StaticText* st_message = nullptr;
    pf::StaticText* st_page = nullptr;
    pf::StaticText* st_fjsm = nullptr;
    pf::StaticText* st_qdyx = nullptr;
    pf::StaticText* st_bm = nullptr;
    pf::StaticText* st_xz3 = nullptr;
    pf::StaticText* st_xz1 = nullptr;
    pf::StaticText* st_xz2 = nullptr;
    pf::StaticText* st_fj6 = nullptr;
    pf::StaticText* st_fj5 = nullptr;
    pf::StaticText* st_fj4 = nullptr;
    pf::StaticText* st_fj3 = nullptr;
    pf::StaticText* st_fj2 = nullptr;
    pf::StaticText* st_fj1 = nullptr;
    pf::StaticText* st_step3 = nullptr;
    pf::StaticText* st_step2 = nullptr;
    pf::StaticText* st_step1 = nullptr;
    pf::StaticText* st_line = nullptr;
    pf::StaticText* st_hz2 = nullptr;
    pf::StaticText* st_hz1 = nullptr;
    pf::DropDownList* ddlb_2 = nullptr;
    pf::StaticText* st_time = nullptr;
    pf::DataWindow* dw_1 = nullptr;
    pf::DropDownList* ddlb_1 = nullptr;
    pf::StaticText* st_black = nullptr;
    pf::GroupBox* gb_2 = nullptr;
    pf::StaticText* st_2 = nullptr;
    pf::DataWindow* dw_filter = nullptr;
    pf::GroupBox* gb_1 = nullptr;
    pf::GroupBox* gb_4 = nullptr;
    pf::StaticText* st_debug = nullptr;
    pf::StaticText* st_sm = nullptr;
    pf::GroupBox* gb_3 = nullptr;
    pf::CheckBox* cbx_f1 = nullptr;
    pf::Picture* p_mius = nullptr;

    // Panel labels by number, for the routines that fill them in turn.
    pf::StaticText* st_fj(int i) const;   // 1 to 6
    pf::StaticText* st_xz(int i) const;   // 1 to 3

    // Window height in units (the explanation panel changes it).
    void SetWindowHeight(int units);
    int WindowHeight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void connectEvents();

    std::unique_ptr<pf::WindowTimer> timer_;
    int heightUnits_;
    bool closed_ = false;
};
