// Colour numbers to Qt colours and palettes.

#include "platform/widgets/colours.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace pf {

bool isTransparent(long colourNumber)
{
    return colourNumber == colour::Transparent || colourNumber == colour::TransparentBackground;
}

QColor toQColor(long colourNumber)
{
    const QPalette palette = qApp ? QApplication::palette() : QPalette();
    switch (colourNumber) {
    case colour::WindowText:
        return palette.color(QPalette::WindowText);
    case colour::ButtonFace:
        return palette.color(QPalette::Button);
    case colour::WindowBackground:
        return palette.color(QPalette::Base);
    case colour::Desktop:
        return QColor(58, 110, 165);
    case colour::Transparent:
    case colour::TransparentBackground:
        return QColor(Qt::transparent);
    default:
        break;
    }
    const unsigned long n = static_cast<unsigned long>(colourNumber) & 0xFFFFFFu;
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                  static_cast<int>((n >> 16) & 0xFF));
}

void applyControlColours(QWidget* widget, long textColor, long backColor)
{
    QPalette palette = widget->palette();
    const QColor text = toQColor(textColor);
    // The text colour is the enabled look: a disabled control draws its text
    // as the platform draws disabled text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    if (isTransparent(backColor)) {
        widget->setAutoFillBackground(false);
    } else {
        // Every control fills its background from the Window role; buttons
        // and check boxes would otherwise fill from Button.
        palette.setColor(QPalette::Window, toQColor(backColor));
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
    widget->update();
}

}  // namespace pf
