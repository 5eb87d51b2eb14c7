#pragma once
// The article manager: add, edit, rename and delete practice articles.
//
// One article is one text file in the folder part of the program folder,
// named after its title plus ".txt"; the folder's listing is the list of
// articles. The window is modal over the practice window and, when it
// closes, refills the practice window's article list.

#include <QPointer>
#include <QString>
#include "platform/services/kept_bytes.h"
#include "platform/widgets/window.h"

#include <QWidget>

#include <vector>

class zerak;
class QCloseEvent;
class QEventLoop;

namespace pf {
class CommandButton;
class ListBox;
class MultiLineEdit;
class SingleLineEdit;
class StaticText;
struct ControlDesign;
}  // namespace pf

class w_word : public pf::Window {
    Q_OBJECT
public:
    // Creates the controls and runs the open event; the caller shows it.
    explicit w_word(zerak& app, QWidget* parent = nullptr);
    ~w_word() override;

    // Shows the window and returns only after it has closed; the other
    // windows take no input meanwhile.
    void runModal();

    static const std::vector<pf::ControlDesign>& design();

    // Whether a title names a file directly inside the folder part: no path
    // separator, no character a file name cannot hold, no device name; and
    // one that comes back as it is: no leading blank (the settings file
    // trims the chosen article's name), no bidirectional control. The empty
    // title is judged by the callers.
    static bool isSafeTitle(const QString& title);
    // The title of an article file name: every ".txt" taken out.
    static QString titleOf(const QString& fileName);

    // ---- window function and events -------------------------------------------
    void updatelist();
    void open();
    void close_event();
    void lb_list_selectionchanged(int index);
    void cb_add_clicked();
    void cb_edi_clicked();
    void cb_del_clicked();
    void sle_title_key_up(int key, unsigned keyflags);
    void mle_input_key_up(int key, unsigned keyflags);

    // ---- window variables -------------------------------------------------------
    long filesetup = 0;
    QString current_fname = QStringLiteral("");
    QString current_txt = QStringLiteral("");

    // ---- controls, creation order -----------------------------------------------
    pf::ListBox* lb_list = nullptr;
    pf::CommandButton* cb_del = nullptr;
    pf::CommandButton* cb_edi = nullptr;
    pf::StaticText* st_1 = nullptr;
    pf::SingleLineEdit* sle_title = nullptr;
    pf::CommandButton* cb_add = nullptr;
    pf::MultiLineEdit* mle_input = nullptr;

    // The folder that holds the article files.
    QString articleFolder() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectEvents();
    QString articlePath(const QString& fileName) const;
    // The listing pattern of the article files: folder part, "*.txt".
    QString articlePattern() const;
    void updateEditButton();

    zerak& app_;
    QString programFolder_;
    // The undecodable bytes of current_txt, on its replacement characters.
    std::vector<pf::UndecodedBytes> currentUndecoded_;
    QPointer<QEventLoop> modalLoop_;
    bool closed_ = false;
};
