#pragma once
// The runtime's colour numbers: red in the low byte, then green and blue;
// numbers with a high byte set name system colours (taken from the
// application palette) or transparency. A control's colours reach Qt through
// its palette.

class QColor;
class QWidget;

namespace pf {

namespace colour {
constexpr long Red = 255;
constexpr long Black = 0;
constexpr long Blue = 16711680;
constexpr long White = 16777215;
constexpr long DarkRed = 128;
constexpr long LightBlue = 15780518;
constexpr long WindowText = 33554432;
constexpr long ButtonFace = 67108864;
constexpr long Transparent = 536870912;
constexpr long WindowBackground = 1073741824;
constexpr long Desktop = 134217729;
constexpr long TransparentBackground = 553648127;
}  // namespace colour

bool isTransparent(long colourNumber);
// The colour a number names; system colours come from the application palette.
QColor toQColor(long colourNumber);

// Sets the palette roles of a widget from the runtime's colour numbers; a
// transparent background leaves the parent showing through.
void applyControlColours(QWidget* widget, long textColor, long backColor);

}  // namespace pf
