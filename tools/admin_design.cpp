// The administration window's controls as its definition gives them, in
// creation order: kind, place and size in window units, design text, font and
// state.

#include "tools/w_admin.h"

#include "platform/widgets/controls.h"
#include "tools/tool_window.h"

namespace {

using pf::Border;
using pf::ControlKind;
using pf::ControlDesign;
using pf::FontSpec;
using tools::control;

const FontSpec Tahoma12{QStringLiteral("Tahoma"), 12};
const FontSpec Song11{QStringLiteral("宋体"), 11};

// Leaves colours and border at the ControlDesign defaults. The font is a parameter because the
// buttons use both Tahoma12 and Song11.
ControlDesign button(QString name, int x, int y, int w, int h, QString caption, FontSpec font, int tab)
{
    return control(std::move(name), ControlKind::CommandButton, x, y, w, h, std::move(caption),
                   std::move(font), tab);
}

// An edit, named for assistive technology by what it holds.
ControlDesign edit(QString name, ControlKind kind, int x, int y, int w, int h, QString text, int tab,
                   QString accessibleName = {})
{
    ControlDesign s = control(std::move(name), kind, x, y, w, h, std::move(text), Tahoma12, tab);
    s.backColor = pf::colour::WindowBackground;
    s.border = Border::Lowered3D;
    s.accessibleName = std::move(accessibleName);
    return s;
}

std::vector<ControlDesign> build()
{
    std::vector<ControlDesign> v;
    v.reserve(12);

    v.push_back(edit("sle_double", ControlKind::SingleLineEdit, 37, 508, 434, 132, "veiou", 10, "列出二级简码的字母"));
    v.push_back(button("cb_double", 494, 508, 622, 132, "列出所有二级简码", Tahoma12, 20));
    v.push_back(button("cb_v", 521, 1020, 457, 132, "检查V", Tahoma12, 30));
    {
        ControlDesign s = control("cbx_4", ControlKind::CheckBox, 197, 876, 754, 96, "不检查四码及以上字",
                                Tahoma12, 40);
        s.checked = true;
        s.backColor = pf::colour::ButtonFace;
        v.push_back(s);
    }
    {
        ControlDesign s = control("st_c", ControlKind::StaticText, 1157, 1692, 1563, 96, "", Tahoma12, 0);
        s.backColor = pf::colour::ButtonFace;
        v.push_back(s);
    }
    v.push_back(button("cb_s", 535, 1660, 503, 140, "检索", Song11, 50));
    v.push_back(edit("em_code", ControlKind::EditMask, 69, 1660, 457, 132, "agt", 60, "检索的编码"));
    v.push_back(edit("em_len", ControlKind::EditMask, 37, 712, 539, 132, "500", 70, "检查的行数"));
    v.push_back(button("cb_reset", 105, 172, 503, 140, "重新载入源表", Song11, 80));
    {
        ControlDesign s = control("ddlb_psr", ControlKind::DropDownList, 46, 52, 686, 544, "", Song11, 90);
        s.sorted = true;
        s.vScroll = s.hScroll = true;
        s.backColor = pf::colour::WindowBackground;
        s.border = Border::Lowered3D;
        v.push_back(s);
    }
    {
        ControlDesign s = edit("mle_input", ControlKind::MultiLineEdit, 1157, 36, 1595, 1600, "", 100);
        s.font = {QStringLiteral("Tahoma"), 13};
        s.vScroll = true;
        v.push_back(s);
    }
    v.push_back(button("cb_check", 645, 704, 457, 132, "检查重码", Tahoma12, 110));
    return v;
}

}  // namespace

const std::vector<ControlDesign>& w_admin::design()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::vector<ControlDesign> specs = build();
    return specs;
}
