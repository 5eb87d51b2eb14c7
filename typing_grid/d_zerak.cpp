/*
 * Builds the layout of the typing grid: twenty cells in two lines of ten, each with a target
 * character, an entry field for the code and a small field below it. The helpers turn a cell
 * number from 1 to 20 into a positioned column, and d_zerak() collects these with the frames and
 * ruling lines into one object. The typing grid reaches the columns by names made of a prefix and
 * the cell number, so names and numbering must stay in step with it.
 */
#include "typing_grid/d_zerak.h"

namespace {

namespace c = pf::colour;

// x positions of the three columns of each cell, upper line (the lower line
// repeats them except where noted below).
constexpr int ChineseX[10] = {96, 334, 581, 827, 1070, 1317, 1559, 1801, 2053, 2295};
constexpr int CodeX[10] = {46, 293, 535, 777, 1024, 1271, 1518, 1760, 2011, 2254};
constexpr int HzX[10] = {46, 288, 535, 786, 1029, 1275, 1522, 1765, 2011, 2263};
// One divider for each gap between neighbouring cells: the first entry field ends at 46 + 219 =
// 265, the line stands at 270 and the next field starts at 293.
constexpr int DividerX[9] = {270, 517, 763, 1010, 1253, 1499, 1746, 1993, 2240};

int codeX(int cell)
{
    // Three cells of the lower line sit a few units off the field above them, such as cell 11 at
    // 41 instead of 46. The others share its x: cell 13 gives index (13 - 1) % 10 = 2, so 535.
    switch (cell) {
    case 11: return 41;
    case 17: return 1513;
    case 20: return 2258;
    default: return CodeX[(cell - 1) % 10];
    }
}

pf::DwLine line(QString name, int x1, int y1, int x2, int y2)
{
    return pf::DwLine{std::move(name), x1, y1, x2, y2, 5, c::ButtonFace};
}

pf::DwText box(QString name, int y)
{
    // An empty text serves as the frame and background of one line of cells; the one at y 20
    // reaches down to 452, the one at 468 to 900.
    pf::DwText t;
    t.name = std::move(name);
    t.x = 18;
    t.y = y;
    t.width = 2473;
    t.height = 432;
    t.border = pf::Border::Lowered3D;
    t.backColor = c::WindowBackground;
    return t;
}

pf::DwColumn chinese(int cell)
{
    pf::DwColumn col;
    col.name = QStringLiteral("as_chinese%1").arg(cell);
    col.x = ChineseX[(cell - 1) % 10];
    col.y = cell <= 10 ? 44 : 492;
    col.width = 128;
    col.height = 128;
    col.font = {QStringLiteral("宋体"), 20};
    col.backColor = c::Transparent;
    col.alignment = (cell == 1 || cell >= 11) ? pf::DwAlign::Centre : pf::DwAlign::Left;
    return col;
}

pf::DwColumn code(int cell)
{
    pf::DwColumn col;
    // wf_check builds this same name from the current cell number to read and colour the field.
    col.name = QStringLiteral("as_code%1").arg(cell);
    col.x = codeX(cell);
    col.y = cell <= 10 ? 204 : (cell == 20 ? 644 : 648);
    col.width = 219;
    col.height = 128;
    col.font = {QStringLiteral("宋体"), 18};
    col.backColor = cell <= 10 ? c::WindowBackground : c::White;
    col.alignment = pf::DwAlign::Centre;
    // Among the three cell builders only this one sets a tab order, from 10 for cell 1 to 200 for
    // cell 20, so it follows the cell numbers.
    col.tabOrder = cell * 10;
    return col;
}

pf::DwColumn smallField(int cell)
{
    pf::DwColumn col;
    // wf_china writes the chosen candidate to this name, and wf_check compares it with the target.
    col.name = QStringLiteral("as_hz%1").arg(cell);
    col.x = HzX[(cell - 1) % 10];
    col.y = cell <= 10 ? 372 : 808;
    col.width = 215;
    col.height = 80;
    col.font = {QStringLiteral("Arial"), 11};
    col.backColor = c::Transparent;
    col.alignment = pf::DwAlign::Centre;
    return col;
}

}  // namespace

pf::DataWindowObject d_zerak()
{
    pf::DataWindowObject dw;
    dw.name = QStringLiteral("d_zerak");
    for (int i = 1; i <= 20; ++i)
        dw.columns << QStringLiteral("as_code%1").arg(i);
    for (int i = 1; i <= 20; ++i)
        dw.columns << QStringLiteral("as_hz%1").arg(i);
    for (int i = 1; i <= 20; ++i)
        dw.columns << QStringLiteral("as_chinese%1").arg(i);
    dw.columns << QStringLiteral("as_code21");  // names the cell after the last; never shown
    dw.detailHeight = 3284;
    dw.backColor = 15780518;

    dw.objects.push_back(box(QStringLiteral("t_1"), 20));
    dw.objects.push_back(line(QStringLiteral("l_1"), 14, 188, 2501, 188));
    dw.objects.push_back(line(QStringLiteral("l_11"), 14, 340, 2501, 340));
    // The names run from l_2 to l_10, between the horizontal lines l_1 and l_11 added above.
    for (int i = 0; i < 9; ++i)
        dw.objects.push_back(line(QStringLiteral("l_%1").arg(i + 2), DividerX[i], i == 0 ? 28 : 24,
                                  DividerX[i], i == 0 ? 488 : 484));
    dw.objects.push_back(box(QStringLiteral("t_3"), 468));
    dw.objects.push_back(line(QStringLiteral("l_14"), 14, 784, 2501, 784));
    dw.objects.push_back(line(QStringLiteral("l_13"), 14, 632, 2501, 632));
    for (int i = 0; i < 9; ++i) {
        // l_13 and l_14 are already the horizontal lines, so the first divider is l_12 and the
        // rest continue from l_15 (i = 1) to l_22 (i = 8).
        const QString name = i == 0 ? QStringLiteral("l_12") : QStringLiteral("l_%1").arg(i + 14);
        dw.objects.push_back(line(name, DividerX[i], i == 0 ? 472 : 468, DividerX[i], i == 0 ? 912 : 908));
    }

    for (int i = 20; i >= 11; --i)
        dw.objects.push_back(smallField(i));
    for (int i = 1; i <= 10; ++i)
        dw.objects.push_back(smallField(i));
    dw.objects.push_back(chinese(1));
    dw.objects.push_back(code(1));
    for (int i = 2; i <= 20; ++i)
        dw.objects.push_back(chinese(i));
    for (int i = 2; i <= 20; ++i)
        dw.objects.push_back(code(i));
    return dw;
}
