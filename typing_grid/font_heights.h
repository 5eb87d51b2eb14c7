#pragma once
// Font heights of the typing grid's cells, in the grid's notation: a
// negative height is a size in points (-20: 20 points); 0 draws the cell's
// design size and a positive height n draws n points. The cells are kept
// between 8 and 72 points.

#include <QString>

namespace font_heights {

constexpr long SmallestPoints = 8;
constexpr long LargestPoints = 72;

// A saved height brought into the bound in its own notation (-99999 gives
// -72, 2147483647 gives 72, 3 gives 8); 0 and a text that is no whole
// number come back unchanged.
QString bounded(const QString& height);

// The height one point larger (step +1) or smaller (step -1) than the
// points a cell is drawn in, then brought into the bound, as a size in
// points: 20 points and +1 give -21, 100 points and -1 give -72.
long stepped(double drawnPoints, int step);

}  // namespace font_heights
