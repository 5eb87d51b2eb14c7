#pragma once
// The code-table administration window: loads a code-table file of the
// program folder into its own store and reports on it (two-letter codes,
// codes containing v, a code pattern search, codes shared by several
// characters). It stays open only while the settings switch the
// administrator mode on; it reads files and writes none.

#include <QString>
#include "platform/widgets/window.h"

#include <QWidget>

#include <memory>
#include <vector>

class zerak;

namespace pf {
class CheckBox;
class CommandButton;
class DataStore;
class DropDownList;
class MultiLineEdit;
class SingleLineEdit;
class StaticText;
struct ControlDesign;
}  // namespace pf

namespace w_admin_window {
constexpr int Width = 2830;   // outer size, window units
constexpr int Height = 1980;
}  // namespace w_admin_window

class w_admin : public pf::Window {
    Q_OBJECT
public:
    explicit w_admin(zerak& app, QWidget* parent = nullptr);
    ~w_admin() override;

    zerak& app;

    // The design of the window's controls, in creation order.
    static const std::vector<pf::ControlDesign>& design();

    // Runs the open event and, when the administrator mode lets the window
    // stay, shows it centred on the screen. Returns false when the open
    // event closed the window (it is then deleted later and never seen).
    bool openWindow();

    // ---- events ---------------------------------------------------------------
    void open();
    void cb_reset_clicked();    // reloads the store from the chosen file
    void cb_double_clicked();   // two-letter code list
    void cb_v_clicked();        // codes containing v
    void cb_s_clicked();        // code pattern search
    void cb_check_clicked();    // codes shared by several characters

    // Whether the open event let the window stay.
    bool isOpen() const { return opened_; }

    // ---- instance variable ------------------------------------------------------
    std::unique_ptr<pf::DataStore> ds_point;   // the loaded code table

    // ---- controls, creation order -----------------------------------------------
    pf::SingleLineEdit* sle_double = nullptr;
    pf::CommandButton* cb_double = nullptr;
    pf::CommandButton* cb_v = nullptr;
    pf::CheckBox* cbx_4 = nullptr;
    pf::StaticText* st_c = nullptr;
    pf::CommandButton* cb_s = nullptr;
    pf::SingleLineEdit* em_code = nullptr;   // edit mask "^^^^^"
    pf::SingleLineEdit* em_len = nullptr;    // edit mask "######" with spin control
    pf::CommandButton* cb_reset = nullptr;
    pf::DropDownList* ddlb_psr = nullptr;
    pf::MultiLineEdit* mle_input = nullptr;
    pf::CommandButton* cb_check = nullptr;

    // The row limit that the v-code list and the shared-codes report read
    // from em_len: its number held as a 16-bit integer (empty or no digits
    // give 0; numbers above 32767 give 32767), 0 replaced by the store's row
    // count.
    long rowLimit() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void applyEditMasks();
    // Loads a code-table file into a new store: base-edition rows, shortest
    // codes first. A file that cannot be loaded gives a store without rows.
    void loadStore(const QString& path);

    bool opened_ = false;
};
