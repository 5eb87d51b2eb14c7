#pragma once
// The object a grid shows its rows through (the DataWindow object): the
// columns of a row, the detail band's texts, lines and column displays in
// drawing order, and a header of texts, all placed in window units from the
// band's top left. Plain values: the grid (platform/widgets/datawindow.h)
// registers the column displays' design as store properties when it is given
// an object, and draws every row through it. makeListObject builds the
// object of a list grid from its columns.

#include "platform/widgets/colours.h"
#include "platform/widgets/control_design.h"
#include "platform/widgets/fonts.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>
#include <vector>

namespace pf {

enum class DwAlign { Left, Centre, Right };

// A text object: a box with an optional text, border and fill.
struct DwText {
    QString name;
    QString text;
    int x = 0, y = 0, width = 0, height = 0;  // units, from the band's top left
    Border border = Border::None;
    FontSpec font{QStringLiteral("Arial"), 9};
    long textColor = colour::WindowText;
    long backColor = colour::Transparent;  // a number fills the box
    DwAlign alignment = DwAlign::Left;
};

struct DwLine {
    QString name;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // units
    int penWidth = 1;                     // units across
    long colour = colour::Black;
};

// The display object of a column.
struct DwColumn {
    QString name;  // the column it shows
    int x = 0, y = 0, width = 0, height = 0;
    FontSpec font{QStringLiteral("Arial"), 9};
    long textColor = colour::WindowText;
    long backColor = colour::Transparent;
    DwAlign alignment = DwAlign::Left;
    int tabOrder = 0;  // 0: not enterable
    Border border = Border::None;
};

using DwObject = std::variant<DwText, DwLine, DwColumn>;

struct DataWindowObject {
    QString name;
    QStringList columns;        // every column of a row, also those not shown
    int detailHeight = 80;      // units; rows are stacked every detail height
    int headerHeight = 0;       // units; list grids show their column titles here
    std::vector<DwText> headerTexts;
    long backColor = colour::WindowBackground;
    std::vector<DwObject> objects;  // the detail band's objects, in drawing order

    const DwColumn* displayOf(QStringView column) const;  // nullptr when not shown
};

// A list grid: the given columns side by side, each `width` units wide, one
// line per row, with a header of the titles when any title is not empty.
struct DwListColumn {
    QString name;
    int width = 400;
    QString title;
    DwAlign alignment = DwAlign::Left;
};
DataWindowObject makeListObject(const QString& name, const QStringList& allColumns,
                                const std::vector<DwListColumn>& shown, const FontSpec& font,
                                int rowHeight = 72);

}  // namespace pf
