#include "practice_window/w_zerak.h"

#include "app/zerak.h"
#include "platform/engine/quote.h"
#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_text/objects.h"
#include "typing_grid/font_heights.h"

// The open, activate and close events of the practice window.

namespace {

const QString True = QStringLiteral("true");
const QString Save = QStringLiteral("Save");
const QString UI = QStringLiteral("UI");
constexpr int Cells = 20;

// The position of the entry whose text is exactly `text`, 0 when none.
int exactEntry(const pf::DropDownList& list, const QString& text)
{
    for (int i = 1; i <= list.TotalItems(); ++i)
        if (list.Text(i) == text)
            return i;
    return 0;
}

// The entry named `text` as a whole: the one of exactly that text, else the
// first that differs from it only in letter case (as the list's search
// compares); 0 when none.
int entryNamed(const pf::DropDownList& list, const QString& text)
{
    if (const int exact = exactEntry(list, text))
        return exact;
    for (int i = 1; i <= list.TotalItems(); ++i)
        if (list.Text(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// One property for the given columns of all 20 cells; the saved value goes
// in as a quoted literal, so it can only ever set that one property.
void applyToCells(pf::DataWindow& grid, const QStringList& prefixes, const QString& property, const QString& value)
{
    const QString literal = pf::quoted(value, QLatin1Char('\''));
    for (int i = 1; i <= Cells; ++i)
        for (const QString& prefix : prefixes)
            grid.Modify(prefix + QString::number(i) + QLatin1Char('.') + property + QLatin1Char('=') + literal);
}

}  // namespace

void w_zerak::open()
{
    p_jwb->Hide();
    dw_filter->Hide();
    st_qdyx->Hide();

    loadCodeTable();

    dw_2->SetDataObject(d_history());
    dw_bz->SetDataObject(d_bz());
    dw_sm->SetDataObject(d_sm());

    text.wf_bzexecl();
    text.wf_smexecl();

    dw_sm->SelectRow(0, false);
    dw_sm->SelectRow(1, true);
    dw_sm->ScrollToRow(1);
    st_sm->SetText(gf_replace(dw_sm->GetItemString(1, u"as_sm").value_or(QString("")), QStringLiteral("\\n"),
                              QStringLiteral("\n")));

    hints.ls_flag = QStringLiteral("false");
    hints.wf_visble();

    dw_1->SetFocus();
    Timer(0);

    ddlb_3->DirList(pf::joinPath(app.gs_path, QStringLiteral("\\part\\")) + QStringLiteral("*.TXT"), 0);
    ddlb_3->AddItem(QString(""));

    // Every read names the settings file anew.
    auto setting = [this](const QString& section, const QString& key, const QString& fallback) {
        return pf::ProfileString(pf::joinPath(app.gs_path, app.ini_path), section, key, fallback);
    };

    if (setting(Save, QStringLiteral("HintShow"), QStringLiteral("null")) == True) {
        cbx_f1->SetChecked(true);
        hints.f_hzfj(st_hz1->Text());
    }

    if (setting(Save, QStringLiteral("Enabled"), QStringLiteral("null")) != True) {
        ddlb_1->SelectItem(1);
        text.ddlb_1_selectionchanged(1);
        return;
    }

    // A saved position that names no step falls back to the first step, so a
    // start always ends with a text to type.
    long part = pf::ProfileInt(pf::joinPath(app.gs_path, app.ini_path), Save, QStringLiteral("Part"), 1);
    if (part < 1 || part > ddlb_1->TotalItems() || ddlb_1->Text(static_cast<int>(part)).isEmpty())
        part = 1;
    ddlb_1->SelectItem(static_cast<int>(part));
    text.ddlb_1_selectionchanged(static_cast<int>(part));

    // The saved article replaces the step only when it is still there;
    // otherwise the restored step stays.
    const QString essay = setting(Save, QStringLiteral("Essay"), QString(""));
    if (!essay.isEmpty()) {
        const int q = entryNamed(*ddlb_3, essay);
        if (q > 0) {
            ddlb_3->SelectItem(q);
            text.ddlb_3_selectionchanged(q);
        }
        dw_1->SetFocus();
    }

    const QString face = setting(UI, QStringLiteral("FontFace"), QString(""));
    if (!face.isEmpty())
        applyToCells(*dw_1, {QStringLiteral("as_chinese"), QStringLiteral("as_code")}, QStringLiteral("Font.Face"),
                     face);
    // A hand-edited height beyond what the cells can show is brought into
    // their size bound, so the characters stay in sight.
    const QString height = setting(UI, QStringLiteral("FontSize"), QString(""));
    if (!height.isEmpty())
        applyToCells(*dw_1, {QStringLiteral("as_chinese")}, QStringLiteral("Font.Height"),
                     font_heights::bounded(height));
    const QString entryHeight = setting(UI, QStringLiteral("FontSize2"), QString(""));
    if (!entryHeight.isEmpty())
        applyToCells(*dw_1, {QStringLiteral("as_code")}, QStringLiteral("Font.Height"),
                     font_heights::bounded(entryHeight));
}

void w_zerak::activate()
{
    dw_1->SetFocus();
}

void w_zerak::close_event()
{
    const QString file = pf::joinPath(app.gs_path, app.ini_path);
    pf::SetProfileString(file, Save, QStringLiteral("HintShow"), cbx_f1->Checked() ? True : QStringLiteral("false"));

    // The entry the step list shows, exactly (an earlier entry that merely
    // begins with the same text is not it).
    int part = ddlb_1->SelectedIndex();
    if (part < 1)
        part = exactEntry(*ddlb_1, ddlb_1->Text());
    pf::SetProfileString(file, Save, QStringLiteral("Part"), QString::number(part));
    pf::SetProfileString(file, Save, QStringLiteral("Essay"), ddlb_3->Text());

    // A property the grid cannot describe is not written as a font.
    auto property = [this](const char* what) {
        const QString value = dw_1->Describe(QLatin1String(what));
        return (value == QLatin1String("?") || value == QLatin1String("!")) ? QString("") : value;
    };
    pf::SetProfileString(file, UI, QStringLiteral("FontFace"), property("as_chinese4.Font.Face"));
    pf::SetProfileString(file, UI, QStringLiteral("FontSize"), property("as_chinese4.Font.Height"));
    // What killed writes of the settings file left beside it goes, also when
    // no value changed and so nothing was written.
    pf::removeTemporariesOf(file);

    app.Close_w_seek();
}
