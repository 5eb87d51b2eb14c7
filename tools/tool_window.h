#pragma once
// What the three tool windows share: one line of a control design, and the
// frame of a window whose design gives its outer size.

#include "platform/services/files.h"
#include "platform/widgets/controls.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace tools {

// A control of a window design: kind, place and size in window units, design
// text, font and tab order (0: never reached by Tab).
inline pf::ControlDesign control(QString name, pf::ControlKind kind, int x, int y, int w, int h, QString text,
                               pf::FontSpec font, int tab)
{
    pf::ControlDesign s;
    s.name = std::move(name);
    s.kind = kind;
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    s.text = std::move(text);
    s.font = std::move(font);
    s.tabOrder = tab;
    return s;
}

// The client size of a window whose design size (window units) is its outer
// size; the frame is the window system's.
inline QSize clientSize(int width, int height)
{
    return {pf::unitsToPixelsX(width) - pf::unitsToPixelsX(40), pf::unitsToPixelsY(height) - pf::unitsToPixelsY(100)};
}

inline void setBackground(QWidget& window, long colourNumber)
{
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, pf::toQColor(colourNumber));
    window.setPalette(pal);
}

// The path of the file with this name directly inside a folder, the name
// joined as one file name (see pf::fileInFolder).
inline QString fileInFolder(const QString& folder, const QString& name)
{
    return pf::fileInFolder(folder, name);
}

inline void centreOnScreen(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace tools
