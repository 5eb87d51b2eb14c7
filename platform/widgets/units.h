#pragma once
// Window units, in which designs give positions and sizes, and pixels: about
// 7/32 px per unit across and 1/4 px down at 96 dpi, scaled with the primary
// screen's logical dpi. Each conversion rounds to the nearest whole number.

namespace pf {

int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

}  // namespace pf
