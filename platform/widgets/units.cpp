// Window units to pixels and back.

#include "platform/widgets/units.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

namespace pf {

namespace {

// The result is above zero in every case, with 1.0 standing in when there is no application,
// screen or positive dpi, because the pixel-to-unit conversions divide by it.
double dpiScale()
{
    if (!qApp)
        return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const double dpi = screen->logicalDotsPerInchX();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int unitsToPixelsX(int units) { return roundToInt(units * 7.0 / 32.0 * dpiScale()); }
int unitsToPixelsY(int units) { return roundToInt(units / 4.0 * dpiScale()); }
// Rounding makes this an inexact inverse: at scale 1.0, 100 units give 21.875, so 22 pixels, which
// come back as 101 units.
int pixelsToUnitsX(int pixels) { return roundToInt(pixels * 32.0 / 7.0 / dpiScale()); }
int pixelsToUnitsY(int pixels) { return roundToInt(pixels * 4.0 / dpiScale()); }

}  // namespace pf
