#include "tools/w_admin.h"

#include "app/zerak.h"
#include "practice_window/code_table.h"
#include "platform/engine/datastore.h"
#include "platform/engine/report_file.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/spin_control.h"
#include "tools/tool_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QValidator>

#include <algorithm>

namespace {

// The string mask "^^^^^": at most five characters, letters in lower case.
class LowerCaseMask final : public QValidator {
public:
    LowerCaseMask(int length, QObject* parent) : QValidator(parent), length_(length) {}
    State validate(QString& input, int&) const override
    {
        // Rewrites the text in place, so "AGT" becomes "agt" as it is typed. Text that is too long
        // is Invalid rather than Intermediate, which makes the field refuse the edit.
        input = input.toLower();
        return input.size() <= length_ ? Acceptable : Invalid;
    }
    void fixup(QString& input) const override { input = input.toLower().left(length_); }

private:
    int length_;
};

}  // namespace

w_admin::w_admin(zerak& application, QWidget* parent) : pf::Window(parent), app(application)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("管理员工具"));
    setWindowIcon(pf::iconFromFile(pf::joinPath(app.gs_path, QStringLiteral("assets\\logo.ico"))));
    // A modeless window of its own, resizable, with minimize and maximize boxes.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    tools::setBackground(*this, pf::colour::ButtonFace);
    pf::pressFocusedButtonOnEnter(*this);
    resize(tools::clientSize(w_admin_window::Width, w_admin_window::Height));

    createControls();
    applyEditMasks();
    connectEvents();
}

// Defined here because destroying ds_point needs the complete DataStore type, which the header
// only declares.
w_admin::~w_admin() = default;

void w_admin::createControls()
{
    const pf::ControlSet made(design(), this);
    auto get = [&made](const char* name, auto*& member) { made.bind(name, member); };
// One word serves as both design name and member name, so renaming a control means changing
// design() and the header together.
#define ADMIN_CONTROL(name) get(#name, name)
    ADMIN_CONTROL(sle_double); ADMIN_CONTROL(cb_double); ADMIN_CONTROL(cb_v); ADMIN_CONTROL(cbx_4);
    ADMIN_CONTROL(st_c); ADMIN_CONTROL(cb_s); ADMIN_CONTROL(em_code); ADMIN_CONTROL(em_len);
    ADMIN_CONTROL(cb_reset); ADMIN_CONTROL(ddlb_psr); ADMIN_CONTROL(mle_input); ADMIN_CONTROL(cb_check);
#undef ADMIN_CONTROL
}

void w_admin::applyEditMasks()
{
    em_code->setMaxLength(5);
    em_code->setValidator(new LowerCaseMask(5, em_code));

    em_len->setMaxLength(6);
    em_len->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), em_len));
    new pf::SpinControl(em_len, 999999);
}

void w_admin::connectEvents()
{
    cb_reset->clicked = [this] { cb_reset_clicked(); };
    cb_double->clicked = [this] { cb_double_clicked(); };
    cb_v->clicked = [this] { cb_v_clicked(); };
    cb_s->clicked = [this] { cb_s_clicked(); };
    cb_check->clicked = [this] { cb_check_clicked(); };
}

bool w_admin::openWindow()
{
    open();
    // After a refusal, close() has only scheduled the deletion, so opened_ can still be read here.
    if (!opened_)
        return false;
    tools::centreOnScreen(*this);
    show();
    return true;
}

void w_admin::open()
{
    // The administrator mode is a plain setting that this window only reads,
    // compared exactly: blanks around "true" do not switch it on.
    const QString settings = pf::joinPath(app.gs_path, app.ini_path);
    // The default "null" differs from "true", so a missing entry counts as a refusal.
    const QString mode = pf::ProfileStringExact(settings, QStringLiteral("Save"), QStringLiteral("Administrator"),
                                                QStringLiteral("null"));
    if (mode != QLatin1String("true")) {
        pf::MessageBox(QStringLiteral("警告"), QStringLiteral("别到处乱点！"));
        close();
        return;
    }
    opened_ = true;

    ddlb_psr->DirList(pf::joinPath(app.gs_path, QStringLiteral("*.psr")), 0);
    const int chosen = ddlb_psr->FindItem(QStringLiteral("searchf3.psr"), 0);
    if (chosen > 0)
        ddlb_psr->SelectItem(chosen);

    loadStore(pf::joinPath(app.gs_path, QStringLiteral("searchf3.psr")));
}

void w_admin::cb_reset_clicked()
{
    // The chosen entry is one file name of the program folder; nothing
    // chosen names no file, which loads no rows.
    loadStore(tools::fileInFolder(app.gs_path, ddlb_psr->Text()));
}

void w_admin::loadStore(const QString& path)
{
    auto store = std::make_unique<pf::DataStore>(codeTableColumns());
    if (!path.isEmpty() && QFileInfo(path).isFile())
        pf::LoadReportFile(*store, path, codeTableColumns());
    store->SetFilter(QStringLiteral("flag = '1'"));
    store->Filter();
    // With the shortest codes first, a limit of 500 covers the 500 shortest codes, until
    // cb_check_clicked() re-sorts this store by code.
    store->SetSort(QStringLiteral("len(enter3) A"));
    store->Sort();
    ds_point = std::move(store);   // the previous store is released here
}

long w_admin::rowLimit() const
{
    // The number the field starts with; the field takes digits only, but a
    // text set from elsewhere may hold other characters.
    long limit = 0;
    for (QChar ch : em_len->Text().trimmed()) {
        if (ch < u'0' || ch > u'9')
            break;
        // Capping at every step keeps the product from overflowing: "99999" goes 9, 99, 999, 9999
        // and then 32767.
        limit = std::min(limit * 10 + (ch.unicode() - u'0'), 32767L);
    }
    // An empty field, "0" or a text that starts with a non-digit means the whole store; this count
    // is not capped at 32767.
    if (limit == 0 && ds_point)
        limit = ds_point->RowCount();
    return limit;
}

void w_admin::closeEvent(QCloseEvent* event)
{
    // Frees the table at once instead of with the deferred deletion; the report handlers check
    // ds_point for null.
    ds_point.reset();
    QWidget::closeEvent(event);
}
