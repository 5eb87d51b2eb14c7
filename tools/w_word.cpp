#include "tools/w_word.h"

#include "app/zerak.h"
#include "platform/services/files.h"
#include "platform/services/kept_bytes.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "practice_window/w_zerak.h"
#include "tools/tool_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <algorithm>

namespace {

using pf::ControlKind;
using pf::ControlDesign;
using pf::FontSpec;
using tools::control;
namespace c = pf::colour;

constexpr int WindowWidth = 2693;  // outer size, window units
constexpr int WindowHeight = 1624;

const QString Tahoma = QStringLiteral("Tahoma");
const QString TitleLabel = QStringLiteral("标题:");
const QString Add = QStringLiteral("添加");
const QString Save = QStringLiteral("保存");
const QString Warning = QStringLiteral("警告");
const QString Extension = QStringLiteral(".txt");

std::vector<ControlDesign> build()
{
    std::vector<ControlDesign> v;
    {
        ControlDesign s = control("lb_list", ControlKind::ListBox, 50, 40, 777, 1460, "", {Tahoma, 13}, 40);
        s.sorted = true;
        s.vScroll = true;
        s.backColor = c::WindowBackground;
        v.push_back(s);
    }
    v.push_back(control("cb_del", ControlKind::CommandButton, 2112, 1372, 457, 132, "删除", {Tahoma, 12}, 50));
    {
        ControlDesign s = control("cb_edi", ControlKind::CommandButton, 1518, 1368, 457, 132, "修改", {Tahoma, 12}, 40);
        s.enabled = false;
        v.push_back(s);
    }
    v.push_back(control("st_1", ControlKind::StaticText, 882, 48, 274, 84, TitleLabel, {Tahoma, 14}, 0));
    {
        ControlDesign s = control("sle_title", ControlKind::SingleLineEdit, 1152, 32, 1481, 116, "", {Tahoma, 13}, 30);
        s.backColor = c::WindowBackground;
        s.border = pf::Border::Lowered3D;
        s.accessibleName = TitleLabel;  // its label's text
        v.push_back(s);
    }
    v.push_back(control("cb_add", ControlKind::CommandButton, 923, 1368, 457, 132, Add, {Tahoma, 12}, 30));
    {
        ControlDesign s = control("mle_input", ControlKind::MultiLineEdit, 869, 172, 1769, 1180, "", {Tahoma, 13}, 10);
        s.backColor = c::WindowBackground;
        s.vScroll = true;
        s.border = pf::Border::Lowered3D;
        v.push_back(s);
    }
    return v;
}

void warn(const QString& text)
{
    pf::MessageBox(Warning, text, pf::Icon::Exclamation, pf::Buttons::OK);
}

qsizetype characterCount(const QString& text)
{
    // Counts code points, not UTF-16 units: a rare character stored as a surrogate pair has size 2
    // in the QString but counts as 1 here. Spaces and line breaks count too.
    return text.toUcs4().size();
}

// Writes an article in the ANSI code page wherever those bytes read back as
// the same text. Otherwise (a short text whose code-page bytes read better as
// UTF-8, such as "a模", whose C4 A3 after a letter reads as ģ) it is written
// in UTF-8, and should that read otherwise too, in UTF-8 with a byte-order
// mark, which always reads back: an article never changes by being saved and
// read again. Bytes of the file that no encoding could read are written back
// as they were, where they still read as nothing after the write.
bool writeArticle(const QString& path, const pf::KeptBytesText& text)
{
    return pf::writeFileAtomically(path, pf::encodeReadingBack(text));
}

}  // namespace

const std::vector<pf::ControlDesign>& w_word::design()
{
    // Built on the first call and then kept, so the returned reference stays valid and later
    // windows share the table.
    static const std::vector<ControlDesign> table = build();
    return table;
}

bool w_word::isSafeTitle(const QString& title)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // The settings file trims its values: a title saved as the chosen
    // article with a leading blank would never come back.
    if (title.startsWith(QLatin1Char(' ')))
        return false;
    for (QChar ch : title) {
        // Control characters: C0, DEL and C1.
        if (ch.category() == QChar::Other_Control || forbidden.contains(ch))
            return false;
        // Bidirectional marks and controls make a file name read otherwise
        // than it is.
        const char16_t u = ch.unicode();
        if (u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    // Names the system keeps for devices, also with an extension.
    static const QStringList devices = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5",
                                        "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4",
                                        "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    const QString base = title.section(QLatin1Char('.'), 0, 0).trimmed();
    return !devices.contains(base, Qt::CaseInsensitive);
}

QString w_word::titleOf(const QString& fileName)
{
    return w_zerak::gf_replace(fileName, Extension, QStringLiteral(""));
}

w_word::w_word(zerak& app, QWidget* parent) : pf::Window(parent), app_(app)
{
    // The window deletes itself once a close is accepted, so it must be created with new, and a
    // pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("文章：  字数："));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tools::setBackground(*this, c::LightBlue);
    pf::pressFocusedButtonOnEnter(*this);

    // The practice window keeps the program folder for the article files.
    if (w_zerak* practice = app_.practiceWindow())
        programFolder_ = practice->is_path;
    else
        programFolder_ = app_.gs_path;

    setFixedSize(tools::clientSize(WindowWidth, WindowHeight));
    tools::centreOnScreen(*this);

    // The order matters: connectEvents dereferences the pointers that createControls sets, and
    // open fills those controls from programFolder_, which therefore has to be set above.
    createControls();
    connectEvents();
    open();
}

w_word::~w_word()
{
    // Covers a window destroyed without a close event, which would otherwise leave runModal
    // waiting in its loop. The pointer is null again once that loop has gone.
    if (modalLoop_)
        modalLoop_->quit();
}

void w_word::createControls()
{
    // Each member is bound by the name used in build(), so a control renamed there must be renamed
    // here as well.
    const pf::ControlSet made(design(), this);
    auto get = [&made](const char* name, auto*& member) { made.bind(name, member); };
    get("lb_list", lb_list);
    get("cb_del", cb_del);
    get("cb_edi", cb_edi);
    get("st_1", st_1);
    get("sle_title", sle_title);
    get("cb_add", cb_add);
    get("mle_input", mle_input);

    mle_input->setFocus();
}

void w_word::connectEvents()
{
    lb_list->selectionchanged = [this](int index) { lb_list_selectionchanged(index); };
    cb_add->clicked = [this] { cb_add_clicked(); };
    cb_edi->clicked = [this] { cb_edi_clicked(); };
    cb_del->clicked = [this] { cb_del_clicked(); };
    sle_title->keyup = [this](int key, unsigned flags) { sle_title_key_up(key, flags); };
    mle_input->keyup = [this](int key, unsigned flags) { mle_input_key_up(key, flags); };
}

void w_word::runModal()
{
    QPointer<w_word> self(this);
    show();
    raise();
    activateWindow();
    // Showing the window can process events that close or even delete it. self is tested first
    // because closed_ is itself a member, and entering the loop now would wait for a quit that has
    // already passed.
    if (!self || closed_)
        return;
    QEventLoop loop;
    modalLoop_ = &loop;
    // No member may be used after this call, as closing may already have deleted the window.
    loop.exec();
}

QString w_word::articleFolder() const
{
    return pf::joinPath(programFolder_, QStringLiteral("part"));
}

QString w_word::articlePath(const QString& fileName) const
{
    return tools::fileInFolder(articleFolder(), fileName);
}

QString w_word::articlePattern() const
{
    // close_event lists with the same pattern, so both windows offer the same files.
    return pf::joinPath(programFolder_, QStringLiteral("\\part\\")) + QStringLiteral("*.txt");
}

void w_word::updatelist()
{
    // Temporaries that killed writes left in the folder go, also those of
    // articles deleted since.
    pf::removeTemporariesIn(articleFolder());
    lb_list->DirList(articlePattern(), 0);
    lb_list->SelectItem(0);
}

void w_word::open()
{
    updatelist();
    int selected = lb_list->SelectItem(1);
    const int shi = lb_list->FindItem(QStringLiteral("施氏"), 1);
    // Item 1 is selected already, so a result of 1 or less needs no further step.
    if (shi > 1)
        selected = lb_list->SelectItem(shi);
    // The handler is called directly to load the selected article into the boxes; -1 stands for no
    // selection, as with an empty list.
    lb_list_selectionchanged(selected > 0 ? selected : -1);
}

void w_word::lb_list_selectionchanged(int index)
{
    current_fname = lb_list->Text(index);
    // A failed read keeps the text read before.
    if (!current_fname.isEmpty()) {
        if (std::optional<pf::KeptBytesText> read = pf::readTextFileKeepingBytes(articlePath(current_fname))) {
            current_txt = read->text;
            currentUndecoded_ = std::move(read->undecoded);
        }
    }
    sle_title->SetText(titleOf(current_fname));
    mle_input->SetText(pf::KeptBytesText{current_txt, currentUndecoded_});
    setWindowTitle(QStringLiteral("文章：") + sle_title->Text() + QStringLiteral("   字数：") +
                   QString::number(characterCount(current_txt)));
}

void w_word::cb_add_clicked()
{
    if (cb_add->Text() == Add) {
        sle_title->SetText(QStringLiteral(""));
        mle_input->SetText(QStringLiteral(""));
        current_fname = QStringLiteral("");
        current_txt = QStringLiteral("");
        currentUndecoded_.clear();
        cb_add->SetText(Save);
        cb_edi->SetEnabled(false);
        cb_del->SetEnabled(false);
        return;
    }

    const QString title = sle_title->Text();
    if (title.isEmpty()) {
        warn(QStringLiteral("标题不能为空！"));
        return;
    }
    if (!isSafeTitle(title)) {
        warn(QStringLiteral("标题含有文件名不允许的字符，请修改标题！"));
        return;
    }
    const QString fileName = title + Extension;
    pf::KeptBytesText text = mle_input->TextWithBytes();
    if (!writeArticle(articlePath(fileName), text)) {
        // Nothing was saved: the window stays in the adding state.
        warn(QStringLiteral("文章保存失败！"));
        return;
    }
    current_fname = fileName;
    current_txt = text.text;
    currentUndecoded_ = std::move(text.undecoded);
    cb_add->SetText(Add);
    cb_del->SetEnabled(true);
    updatelist();
}

void w_word::cb_edi_clicked()
{
    const QString title = sle_title->Text();
    const bool retitled = title != titleOf(current_fname);
    if (retitled && !isSafeTitle(title)) {
        warn(QStringLiteral("标题含有文件名不允许的字符，请修改标题！"));
        return;
    }

    if (current_fname.isEmpty()) {
        if (!title.isEmpty())
            updatelist();
    } else {
        pf::KeptBytesText text = mle_input->TextWithBytes();
        if (!writeArticle(articlePath(current_fname), text)) {
            warn(QStringLiteral("文章保存失败！"));
            return;
        }
        current_txt = text.text;
        currentUndecoded_ = std::move(text.undecoded);

        if (retitled) {
            const QString newName = title + Extension;
            const QString from = articlePath(current_fname);
            const QString to = articlePath(newName);
            const bool caseOnly = newName.compare(current_fname, Qt::CaseInsensitive) == 0;
            if (!caseOnly && QFileInfo::exists(to)) {
                // Another article has that title; it is not replaced. The
                // text stays written under the old title.
                warn(QStringLiteral("已有同名文章，标题未修改！"));
            } else if (!QFile::rename(from, to)) {
                warn(QStringLiteral("标题修改失败！"));
            } else {
                current_fname = newName;
            }
            updatelist();
        }
    }
    cb_edi->SetEnabled(false);
}

void w_word::cb_del_clicked()
{
    const int answer = pf::MessageBox(Warning, QStringLiteral("您真的要删除这篇文章吗？删除了就找不回来了！"),
                                      pf::Icon::Exclamation, pf::Buttons::YesNo, 1);
    if (answer != 1)
        return;
    const int remembered = lb_list->SelectedIndex() > 0 ? lb_list->SelectedIndex() : -1;

    if (!current_fname.isEmpty()) {
        const QString path = articlePath(current_fname);
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            warn(QStringLiteral("文章删除失败！"));
    }
    sle_title->SetText(QStringLiteral(""));
    mle_input->SetText(QStringLiteral(""));
    current_fname = QStringLiteral("");
    current_txt = QStringLiteral("");
    currentUndecoded_.clear();
    updatelist();

    const int next = std::min(remembered, lb_list->TotalItems());
    lb_list->SelectItem(next > 0 ? next : 0);
    lb_list_selectionchanged(next);
}

void w_word::updateEditButton()
{
    const bool changed = sle_title->Text() != titleOf(current_fname) ||
                         mle_input->TextWithBytes() != pf::KeptBytesText{current_txt, currentUndecoded_};
    cb_edi->SetEnabled(changed);
}

void w_word::sle_title_key_up(int, unsigned)
{
    updateEditButton();
}

void w_word::mle_input_key_up(int, unsigned)
{
    updateEditButton();
}

void w_word::close_event()
{
    // The practice window offers the articles as they now are; nothing is
    // selected there, so its loaded practice text stays.
    w_zerak* practice = app_.practiceWindow();
    if (!practice)
        return;
    practice->ddlb_3->Reset();
    practice->ddlb_3->DirList(articlePattern(), 0);
    practice->ddlb_3->AddItem(QStringLiteral(""));
}

void w_word::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        // Set before the refill so that a repeated close event cannot run it twice; runModal also
        // reads it to see that the window has already closed.
        closed_ = true;
        close_event();
    }
    event->accept();
    if (modalLoop_)
        modalLoop_->quit();
}
