#include "tools/w_seek.h"

#include "app/zerak.h"
#include "practice_window/code_table.h"
#include "platform/engine/quote.h"
#include "platform/engine/report_file.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/tool_window.h"

#include <QApplication>
#include <QStyle>

namespace {

using pf::ControlKind;
using pf::ControlDesign;
using pf::FontSpec;
using tools::control;
namespace c = pf::colour;

constexpr int WindowWidth = 2071;  // outer size, window units
constexpr int WindowHeight = 1760;

const QString Song = QStringLiteral("宋体");
const QString Prompt = QStringLiteral("输入要查询的汉字或编码：");

const QString BaseEdition = QStringLiteral("f1");
const QString BothEditions = QStringLiteral("f2");

// The views of the two edition modes when nothing is searched: codes that
// hold a v are a class apart and stay out of them.
const QString BaseView = QStringLiteral("flag = '1' and pos(enter3,'v')<1");
const QString BothView = QStringLiteral("(flag = '1' or flag = '2') and pos(enter3,'v')<1");
const QString OpenSort = QStringLiteral("enter3 A, len(enter3) A, bz D");
const QString SearchSort = QStringLiteral("len(enter3) A, enter3 A, bz D");

std::vector<ControlDesign> build()
{
    std::vector<ControlDesign> v;
    v.push_back(control("cb_close", ControlKind::CommandButton, 1961, 0, 105, 48, "关闭", {Song, 5}, 40));
    v.push_back(control("cbx_op", ControlKind::CheckBox, 1687, 60, 329, 84, "即时显示", {Song, 10}, 30));
    {
        ControlDesign s = control("dw_1", ControlKind::DataWindow, 37, 200, 1989, 1452, "", {}, 0);
        s.hScroll = s.vScroll = true;
        v.push_back(s);
    }
    v.push_back(control("cb_ff", ControlKind::CommandButton, 41, 56, 82, 72, BaseEdition, {"Arial", 12}, 40));
    v.push_back(control("st_3", ControlKind::StaticText, 160, 56, 891, 76, Prompt, {"Arial", 12}, 0));
    {
        ControlDesign s = control("r_1", ControlKind::Rectangle, 9, 988, 4457, 1840, "", {}, 0);
        s.visible = false;
        v.push_back(s);
    }
    {
        ControlDesign s = control("sle_hz", ControlKind::SingleLineEdit, 1051, 36, 370, 108, "", {Song, 14}, 10);
        s.backColor = c::WindowBackground;
        s.border = pf::Border::Lowered3D;
        s.bringToTop = true;
        s.accessibleName = Prompt;  // its label's text
        v.push_back(s);
    }
    v.push_back(control("cb_sc", ControlKind::CommandButton, 1449, 48, 210, 96, "查询", {Song, 11}, 20));
    return v;
}

// What the lookup grid shows of a code-table row.
pf::DataWindowObject lookupList()
{
    return pf::makeListObject(QStringLiteral("searchf3"), codeTableColumns(),
                              {{QStringLiteral("hz"), 180, QStringLiteral("汉字"), pf::DwAlign::Centre},
                               {QStringLiteral("enter3"), 300, QStringLiteral("编码"), pf::DwAlign::Left},
                               {QStringLiteral("tmp_py"), 300, QStringLiteral("拼音"), pf::DwAlign::Left},
                               {QStringLiteral("bz"), 1100, QStringLiteral("说明"), pf::DwAlign::Left}},
                              FontSpec{Song, 12}, 80);
}

// The first character of a text (a character outside the basic plane is
// two code units); "" for an empty text.
QString firstCharacter(const QString& text)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    const int units = (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

// The text without its leading and trailing blanks.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// "column begins with text", matching every character of the text only by
// itself (a like pattern would give % and _ their wildcard meaning).
QString beginsWith(const QString& column, const QString& text)
{
    const qsizetype length = text.toUcs4().size();
    return QStringLiteral("left(%1, %2) = %3").arg(column).arg(length).arg(pf::quoted(text));
}

}  // namespace

const std::vector<pf::ControlDesign>& w_seek::design()
{
    static const std::vector<ControlDesign> table = build();
    return table;
}

w_seek::w_seek(zerak& app, QWidget* parent) : pf::Window(parent), app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("编码查询"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tools::setBackground(*this, c::LightBlue);
    pf::pressFocusedButtonOnEnter(*this);
    setFixedSize(tools::clientSize(WindowWidth, WindowHeight));
    tools::centreOnScreen(*this);

    createControls();
    connectEvents();
    open();
}

w_seek::~w_seek() = default;

void w_seek::createControls()
{
    const pf::ControlSet made(design(), this);
    auto get = [&made](const char* name, auto*& member) { made.bind(name, member); };
    get("cb_close", cb_close);
    get("cbx_op", cbx_op);
    get("dw_1", dw_1);
    get("cb_ff", cb_ff);
    get("st_3", st_3);
    get("r_1", r_1);
    get("sle_hz", sle_hz);
    get("cb_sc", cb_sc);

    cb_sc->SetDefault(true);
    cb_close->SetCancel(true);
    sle_hz->setFocus();
}

void w_seek::connectEvents()
{
    cb_close->clicked = [this] { cb_close_clicked(); };
    cbx_op->clicked = [this] { cbx_op_clicked(); };
    cb_ff->clicked = [this] { cb_ff_clicked(); };
    // Enter belongs to the window (its default button), the release
    // included: it is no key release of the input, so with instant display
    // on, Enter leaves the filter of the modified event in place.
    sle_hz->keyup = [this](int key, unsigned flags) {
        constexpr int Enter = 13;
        if (key != Enter)
            sle_hz_key_up(key, flags);
    };
    sle_hz->modified = [this] { sle_hz_modified(); };
    cb_sc->clicked = [this] { cb_sc_clicked(); };
}

void w_seek::open()
{
    // A missing or unreadable code table leaves the grid empty; every
    // handler then works on the empty grid.
    dw_1->SetDataObject(lookupList());
    pf::LoadReportFile(dw_1->store(), pf::joinPath(app_.gs_path, app_.psr), codeTableColumns());
    dw_1->SetFilter(BaseView);
    dw_1->Filter();
    dw_1->SetSort(OpenSort);
    dw_1->Sort();
    // Out of sight, but still the cancel button: Esc closes the window.
    cb_close->SetX(-500);
}

void w_seek::search()
{
    const QString edition = cb_ff->Text() == BothEditions ? QStringLiteral("(flag = '1' or flag = '2')")
                                                          : QStringLiteral("flag = '1'");
    const QString input = sle_hz->Text();
    const QString first = firstCharacter(input);
    const QString trimmed = trimBlanks(input);

    QString filter;
    if (input == QStringLiteral("〇")) {
        // The ideographic zero: its own rows, codes with v included.
        filter = QStringLiteral("hz = %1 and %2").arg(pf::quoted(first), edition);
    } else if (input.contains(QLatin1Char('v'))) {
        // A code with v: only that exact code.
        filter = QStringLiteral("enter3 = %1 and %2").arg(pf::quoted(trimmed), edition);
    } else {
        filter = QStringLiteral("(hz = %1 or %2) and %3 and pos(enter3,'v')<1")
                     .arg(pf::quoted(first), beginsWith(QStringLiteral("enter3"), trimmed), edition);
    }
    dw_1->SetFilter(filter);
    dw_1->SetSort(SearchSort);
    dw_1->Sort();
    dw_1->Filter();
}

void w_seek::cb_close_clicked()
{
    close();
}

void w_seek::cbx_op_clicked()
{
    cb_sc->SetEnabled(!cbx_op->Checked());
    sle_hz->setFocus();
}

void w_seek::cb_ff_clicked()
{
    if (cb_ff->Text() == BaseEdition) {
        const int answer = pf::MessageBox(QStringLiteral("提示："),
                                          QStringLiteral("您真的要切换到Tarvik2版模式吗？该模式扩充了大量二级简码。"),
                                          pf::Icon::Question, pf::Buttons::YesNo);
        if (answer != 1)
            return;
        cb_ff->SetText(BothEditions);
        dw_1->SetFilter(BothView);
        dw_1->Filter();
    } else {
        cb_ff->SetText(BaseEdition);
        dw_1->SetFilter(BaseView);
        dw_1->Filter();
    }
}

void w_seek::sle_hz_key_up(int key, unsigned)
{
    constexpr int Space = 32;
    if (cbx_op->Checked() || key == Space)
        search();
}

void w_seek::sle_hz_modified()
{
    // The whole text as a character, in both editions and with the codes
    // that hold v; the order stays that of the last sort.
    dw_1->SetFilter(QStringLiteral("hz = %1").arg(pf::quoted(sle_hz->Text())));
    dw_1->Filter();
}

void w_seek::cb_sc_clicked()
{
    if (!trimBlanks(sle_hz->Text()).isEmpty())
        search();
    sle_hz->setFocus();
}
