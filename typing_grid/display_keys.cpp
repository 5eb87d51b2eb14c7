// The typing grid's display keys: F1 shows one decomposition while the hint
// switch is off, F6 starts the system's font tuner, F7 cycles the font face
// of the target characters and entry cells, F8 and F9 make the target
// characters smaller and larger. None of them touches what is typed or
// counted.

#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <algorithm>

namespace {

constexpr int kCells = 20;

// Target characters stay between 8 and 72 points; a negative font height
// is a size in points.
constexpr long kSmallestHeight = -8;
constexpr long kLargestHeight = -72;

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

// Changes the height of every target character by `step`, each from its
// own height, within the size bounds.
void stepTargetHeights(pf::DataWindow& grid, long step)
{
    for (int i = 1; i <= kCells; ++i) {
        const QString column = cellColumn("as_chinese", i);
        // A height that is no number counts as 0, as the runtime's Integer().
        const long height = grid.Describe(column + QStringLiteral(".Font.Height")).trimmed().toLong();
        const long bounded = std::clamp(height + step, kLargestHeight, kSmallestHeight);
        grid.Modify(column + QStringLiteral(".Font.Height='") + QString::number(bounded) + QLatin1Char('\''));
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
    stepTargetHeights(*w.dw_1, +1);
}

void TypingGrid::key_f9()
{
    stepTargetHeights(*w.dw_1, -1);
}
