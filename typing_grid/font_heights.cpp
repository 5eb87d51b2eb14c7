/*
 * Limits font heights, either a saved text in its own notation or a drawn size moved by a step.
 */
#include "typing_grid/font_heights.h"

#include <algorithm>
#include <cmath>

namespace font_heights {

QString bounded(const QString& height)
{
    bool ok = false;
    const long value = height.trimmed().toLong(&ok);
    if (!ok || value == 0)
        return height;
    // The negative bounds swap places because clamp needs the lower one first: -72, then -8.
    const long inBound = value < 0 ? std::clamp(value, -LargestPoints, -SmallestPoints)
                                   : std::clamp(value, SmallestPoints, LargestPoints);
    return inBound == value ? height : QString::number(inBound);
}

long stepped(double drawnPoints, int step)
{
    const double from = std::clamp(drawnPoints, 0.0, 1e9);  // lround stays in range
    // Rounding comes before the step: 19.6 and +1 give -21.
    return -std::clamp(std::lround(from) + step, SmallestPoints, LargestPoints);
}

}  // namespace font_heights
