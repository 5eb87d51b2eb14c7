#include "typing_grid/check_colours.h"

#include "platform/widgets/accessible_colour_words.h"

#include <QStringList>

namespace check_colours {

void tellInWords(pf::DataWindow& grid)
{
    QStringList entryCells;
    for (int cell = 1; cell <= 20; ++cell)
        entryCells << QStringLiteral("as_code%1").arg(cell);
    pf::describeColoursInWords(grid, entryCells,
                               {{Right, QStringLiteral("正确")},
                                {Wrong, QStringLiteral("错误")},
                                {RightByOtherInput, QStringLiteral("正确，用其他输入法输入")}});
}

}  // namespace check_colours
