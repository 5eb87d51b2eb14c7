// The practice window's controls as its definition gives them, in creation
// order: kind, place and size in window units, design text or picture,
// font, colours, tab order and state.

#include "practice_window/w_zerak_design.h"

namespace {

using pf::Border;
using pf::ControlKind;
using pf::ControlDesign;
using pf::FontSpec;
using pf::Pointer;
namespace c = pf::colour;

// These strings are set up during program start, in no fixed order relative to other source files,
// so w_zerakDesign is not to be called from another file's static initialiser.
const QString Song = QStringLiteral("宋体");
const QString Yahei = QStringLiteral("微软雅黑");
const QString Hei = QStringLiteral("黑体");

// The base for every static text here. It is enabled unless told otherwise, and its transparent
// default background lets whatever lies behind show through.
ControlDesign text(QString name, int x, int y, int w, int h, QString caption, FontSpec font,
                 long textColor = c::WindowText, long back = c::TransparentBackground,
                 bool enabled = true)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::StaticText;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.text = std::move(caption);
    s.font = std::move(font);
    s.textColor = textColor;
    s.backColor = back;
    s.enabled = enabled;
    return s;
}

// Same as `text` but disabled, for captions and values that take no mouse input. A text with a
// handler, such as st_word with its double click, is made with `text` instead.
ControlDesign label(QString name, int x, int y, int w, int h, QString caption, FontSpec font,
                  long textColor = c::WindowText, long back = c::TransparentBackground)
{
    return text(std::move(name), x, y, w, h, std::move(caption), std::move(font), textColor, back, false);
}

// A label of the statistics bar: its text stays on one line, in a smaller
// font down to 7 points when it is long.
ControlDesign barLabel(QString name, int x, int y, int w, int h, QString caption, long textColor)
{
    ControlDesign s = label(std::move(name), x, y, w, h, std::move(caption), {Yahei, 9}, textColor);
    s.oneLineDownTo = 7;
    return s;
}

// The path travels in the same field that holds a caption for other kinds, so `kind` decides how
// `text` is to be read.
ControlDesign picture(QString name, int x, int y, int w, int h, QString path, bool enabled = true)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::Picture;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.text = std::move(path);
    s.enabled = enabled;
    return s;
}

ControlDesign button(QString name, int x, int y, int w, int h, QString caption, FontSpec font, int tab)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::CommandButton;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.text = std::move(caption);
    s.font = std::move(font);
    s.tabOrder = tab;
    return s;
}

// The text field holds a picture path, so the button has no caption to be known by; accessibleName
// supplies the words instead.
ControlDesign pictureButton(QString name, int x, int y, int w, int h, QString path, int tab, QString accessibleName)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::PictureButton;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.text = std::move(path);
    s.font = {Yahei, 9};
    s.tabOrder = tab;
    s.pointer = Pointer::HyperLink;
    s.accessibleName = std::move(accessibleName);
    return s;
}

// `scrolls` switches both scroll bars together. ddlb_1 is left unsorted, so its steps stay in the
// order wf_bzexecl adds them, with the empty entry last.
ControlDesign dropDown(QString name, int x, int y, int w, int h, int tab, bool sorted, bool scrolls)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::DropDownList;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.font = {Song, 11};
    s.tabOrder = tab;
    s.sorted = sorted;
    s.vScroll = s.hScroll = scrolls;
    s.border = Border::Lowered3D;
    return s;
}

// The heading words, where a box has them, are passed as the tag, not as text. The boxes are
// disabled, since they only frame other controls.
ControlDesign groupBox(QString name, int x, int y, int w, int h, FontSpec font, long textColor,
                     int transparency, QString tag = {})
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::GroupBox;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.font = std::move(font);
    s.textColor = textColor;
    s.enabled = false;
    s.transparency = transparency;
    s.tag = std::move(tag);
    return s;
}

// Gives place and frame only. What a grid shows is set later by the window: dw_1 gets its object
// in createControls, dw_filter in loadCodeTable. Scroll bars are left to the caller.
ControlDesign grid(QString name, int x, int y, int w, int h, int tab, Border border)
{
    ControlDesign s;
    s.name = std::move(name);
    s.kind = ControlKind::DataWindow;
    s.x = x; s.y = y; s.width = w; s.height = h;
    s.tabOrder = tab;
    s.border = border;
    return s;
}

std::vector<ControlDesign> build()
{
    std::vector<ControlDesign> v;
    v.reserve(65);

    // Enabled, unlike the other labels: nothing acts on it, but assistive
    // technology tells a disabled label as unavailable.
    v.push_back(text("st_version", 37, 512, 475, 72, "Version 2.4.8.1", {"Arial", 11}));
    {
        ControlDesign s;
        s.name = "mle_1";
        s.kind = ControlKind::MultiLineEdit;
        s.x = 3904; s.y = 852; s.width = 1307; s.height = 1148;
        s.font = {"Tahoma", 12};
        s.backColor = c::WindowBackground;
        s.tabOrder = 20;
        s.vScroll = true;
        s.border = Border::Lowered3D;
        v.push_back(s);
    }
    {
        ControlDesign s = picture("p_jwb", 722, 1840, 2944, 708, ".\\assets\\jwb.png", false);
        s.accessibleName = "部件总图";
        v.push_back(s);
    }
    v.push_back(pictureButton("pb_2", 3515, 1672, 128, 112, ".\\assets\\next.png", 90, "下一页"));
    v.push_back(pictureButton("pb_1", 3017, 1672, 128, 112, ".\\assets\\pre.png", 80, "上一页"));
    {
        ControlDesign s = picture("p_qr", 3246, 8, 421, 372, ".\\assets\\wechat_qr.png");
        s.pointer = Pointer::Size;
        s.accessibleName = "二维码";
        v.push_back(s);
    }
    v.push_back(button("cb_6", 448, 1676, 192, 104, "重置", {Yahei, 9}, 70));
    v.push_back(button("cb_5", 242, 1676, 192, 104, "暂停", {Yahei, 9}, 60));
    v.push_back(button("cb_4", 32, 1676, 192, 104, "查询", {Yahei, 9}, 50));
    v.push_back(dropDown("ddlb_3", 2898, 412, 681, 1256, 30, true, true));
    v.push_back(text("st_word", 2601, 424, 325, 76, "文章练习", {Yahei, 11}));
    {
        ControlDesign s = button("cb_help", 3593, 428, 82, 72, "？", {Yahei, 7}, 110);
        s.tag = "F1帮助";
        v.push_back(s);
    }
    {
        ControlDesign s = grid("dw_sm", 32, 1844, 667, 540, 40, Border::None);
        s.vScroll = true;
        v.push_back(s);
    }
    {
        ControlDesign s = grid("dw_bz", 3913, 104, 1147, 424, 0, Border::Lowered3D);
        s.vScroll = s.hScroll = true;
        v.push_back(s);
    }
    v.push_back(grid("dw_2", 3803, 1184, 681, 360, 0, Border::None));
    v.push_back(label("st_py", 2752, 872, 713, 108, "nang", {Yahei, 14}, c::Black));
    v.push_back(barLabel("st_true", 2039, 1696, 229, 60, " 00.00%", c::DarkRed));
    // The progress label reaches to pb_1 (448 rather than 352 across), so
    // that "100.00%   999/共999字" fits on its one line.
    v.push_back(barLabel("st_jd", 2569, 1696, 448, 72, " 0.00%", c::DarkRed));
    v.push_back(barLabel("st_speed", 1445, 1696, 265, 60, "0字/分", c::DarkRed));
    v.push_back(picture("p_5", 1733, 1668, 123, 104, ".\\assets\\zq.png"));
    v.push_back(picture("p_4", 2313, 1676, 123, 104, ".\\assets\\jd.png"));
    v.push_back(picture("p_3", 1189, 1676, 119, 104, ".\\assets\\sd.png"));
    v.push_back(picture("p_2", 672, 1680, 123, 104, ".\\assets\\sj.png"));
    v.push_back(label("st_10", 1861, 1696, 224, 60, "正确率", {Yahei, 9}));
    v.push_back(label("st_9", 2441, 1696, 155, 60, "进度", {Yahei, 9}));
    v.push_back(label("st_8", 1317, 1696, 114, 60, "速度", {Yahei, 9}));
    v.push_back(label("st_7", 800, 1696, 151, 60, "时间", {Yahei, 9}));
    v.push_back(text("st_6", 4146, 852, 1559, 84, "意见与建议：请在网站留言", {Yahei, 12}, c::WindowText, c::White));
    v.push_back(text("st_5", 3877, 608, 1847, 116, "Tarvik输入法交流：见网站联系页", {Yahei, 12}, c::WindowText, c::White));
    {
        ControlDesign s = picture("p_logo", 14, 12, 1285, 364, ".\\assets\\logo.png");
        s.pointer = Pointer::HyperLink;
        s.accessibleName = "Tarvik网站";
        v.push_back(s);
    }
    v.push_back(label("st_message", 549, 400, 1938, 180, "", {Yahei, 12}));
    {
        ControlDesign s = barLabel("st_page", 3058, 1700, 434, 60, "", c::WindowText);
        s.centred = true;
        v.push_back(s);
    }
    v.push_back(label("st_fjsm", 2683, 632, 933, 244, "", {Yahei, 15}, c::Red));
    v.push_back(label("st_qdyx", 2670, 620, 974, 80, "拆分原则：三码定字 · 取大优先", {Yahei, 11}, c::Blue));
    v.push_back(text("st_bm", 2981, 1408, 558, 200, "g  f  n", {"Consolas", 16}, c::Black));
    const int xzX[] = {2971, 3067, 3163};
    for (int i : {3, 1, 2})
        v.push_back(text(QString("st_xz%1").arg(i), xzX[i - 1], 1316, 91, 104, "馕", {Song, 14}, c::Red));
    const int fjX[] = {2971, 3067, 3163, 3259, 3351, 3447};
    for (int i = 6; i >= 1; --i) {
        const long colourOf = (i == 1 || i == 2 || i == 6) ? c::Red : c::WindowText;
        v.push_back(text(QString("st_fj%1").arg(i), fjX[i - 1], 1216, 105, 88, "馕", {Song, 14}, colourOf));
    }
    v.push_back(label("st_step3", 2683, 1416, 279, 80, "3.编码:", {Song, 12}, c::Black));
    v.push_back(label("st_step2", 2683, 1316, 279, 76, "2.提取:", {Song, 12}, c::Black));
    v.push_back(label("st_step1", 2683, 1216, 279, 76, "1.分解:", {Song, 12}, c::Black));
    v.push_back(text("st_line", 3168, 1084, 439, 92, "|| 二次分解", {Yahei, 11, true}, c::Red));
    v.push_back(text("st_hz2", 2994, 1036, 197, 144, "", {Song, 22}));
    v.push_back(label("st_hz1", 2738, 972, 256, 200, "赞", {Hei, 33}));
    {
        ControlDesign s = dropDown("ddlb_2", 3826, 1600, 617, 800, 0, false, false);
        s.items = {"基本笔画说明", "笔画组合说明", "偏旁编码说明", "一些变形字", "特殊偏旁", "常用字"};
        v.push_back(s);
    }
    v.push_back(barLabel("st_time", 928, 1696, 242, 60, "00:00:00", c::DarkRed));
    v.push_back(grid("dw_1", 41, 668, 2537, 908, 10, Border::Box));
    v.push_back(dropDown("ddlb_1", 23, 412, 457, 1256, 20, false, true));
    v.push_back(text("st_black", 3913, 1944, 526, 100, "none", {Song, 18}, c::Black, c::Desktop));
    v.push_back(groupBox("gb_2", 9, 560, 2592, 1064, {Yahei, 12}, c::Blue, 100, "打字区"));
    {
        ControlDesign s = label("st_2", 9, 4, 3680, 388, "", {Song, 12}, c::WindowText, c::White);
        s.border = Border::Raised3D;
        v.push_back(s);
    }
    {
        ControlDesign s = grid("dw_filter", 1915, 628, 576, 956, 0, Border::Box);
        s.enabled = false;
        s.bringToTop = true;
        s.transparency = 20;
        s.vScroll = true;
        v.push_back(s);
    }
    v.push_back(groupBox("gb_1", 2629, 560, 1038, 1068, {Yahei, 12}, c::Blue, 100, "拆分说明"));
    v.push_back(groupBox("gb_4", 9, 1616, 3657, 192, {Song, 11}, c::WindowText, 100));
    {
        ControlDesign s = label("st_debug", 1280, 184, 1678, 172, "", {Yahei, 12});
        s.bringToTop = true;
        v.push_back(s);
    }
    v.push_back(label("st_sm", 741, 1844, 2894, 536, "", {Yahei, 12}));
    v.push_back(groupBox("gb_3", 9, 1796, 3657, 608, {Song, 11}, c::WindowText, 0));
    {
        ControlDesign s;
        s.name = "cbx_f1";
        s.kind = ControlKind::CheckBox;
        s.x = 3346; s.y = 508; s.width = 325; s.height = 92;
        s.text = "显示说明";
        s.font = {Yahei, 9};
        s.backColor = c::LightBlue;
        s.tabOrder = 100;
        v.push_back(s);
    }
    {
        ControlDesign s = picture("p_mius", 3849, 612, 1006, 1008, ".\\assets\\mask.jpg");
        s.originalSize = true;
        s.bringToTop = true;
        v.push_back(s);
    }
    return v;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the reference stays
// valid and every window reads the same unchanging entries.
const std::vector<pf::ControlDesign>& w_zerakDesign()
{
    static const std::vector<ControlDesign> design = build();
    return design;
}
