#pragma once
// The design of one control for the widget tests: placed at (40, 40) in
// design units with tab order 10, in a bare window of the test's own.

#include "platform/widgets/controls.h"

#include <QString>

inline pf::ControlDesign designOf(pf::ControlKind kind, const QString& name = QStringLiteral("c"), int width = 600,
                              int height = 100)
{
    pf::ControlDesign s;
    s.name = name;
    s.kind = kind;
    s.x = 40;
    s.y = 40;
    s.width = width;
    s.height = height;
    s.tabOrder = 10;
    return s;
}
