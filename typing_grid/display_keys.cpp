// The typing grid's display keys: F1 shows one decomposition while the hint
// switch is off, F6 starts the system's font tuner, F7 cycles the font face
// of the target characters and entry cells, F8 and F9 make the target
// characters smaller and larger. None of them touches what is typed or
// counted.

#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"
#include "typing_grid/font_heights.h"

#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

constexpr int kCells = 20;

const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");
const QString kYaHei = QStringLiteral("微软雅黑");

QString cellColumn(const char* prefix, int cell)
{
    return QLatin1String(prefix) + QString::number(cell);
}

// 宋体 -> 黑体 -> 微软雅黑 -> 宋体; any other face goes to 微软雅黑.
QString nextFace(const QString& face)
{
    if (face == kSong)
        return kHei;
    if (face == kYaHei)
        return kSong;
    return kYaHei;
}

// Makes every target character one point larger (+1) or smaller (-1) than
// it is drawn, each from its own size, within the size bound. A height of 0
// or more becomes a size in points on the way.
void stepTargetHeights(pf::DataWindow& grid, int step)
{
    for (int i = 1; i <= kCells; ++i) {
        const QString column = cellColumn("as_chinese", i);
        const long height = font_heights::stepped(grid.cellFont(column).pointSizeF(), step);
        grid.Modify(column + QStringLiteral(".Font.Height='") + QString::number(height) + QLatin1Char('\''));
    }
}

}  // namespace

void TypingGrid::key_f1()
{
    if (w.cbx_f1->Checked())
        return;
    const QString target =
        w.dw_1->GetItemString(1, cellColumn("as_chinese", static_cast<int>(ll_colname))).value_or(QString());
    w.hints.showDecomposition(target);
}

void TypingGrid::key_f6()
{
    // Nothing visible happens where the system has no tuner.
    pf::runtime().desktop->startFontTuner();
}

void TypingGrid::key_f7()
{
    pf::DataWindow& grid = *w.dw_1;
    for (int i = 1; i <= kCells; ++i) {
        const QString target = cellColumn("as_chinese", i);
        const QString face = nextFace(grid.Describe(target + QStringLiteral(".Font.Face")));
        const QString change = QStringLiteral(".Font.Face='") + face + QLatin1Char('\'');
        grid.Modify(target + change);
        grid.Modify(cellColumn("as_code", i) + change);
    }
}

void TypingGrid::key_f8()
{
    stepTargetHeights(*w.dw_1, -1);
}

void TypingGrid::key_f9()
{
    stepTargetHeights(*w.dw_1, +1);
}
