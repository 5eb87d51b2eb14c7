// The grid's object description: finding a column's display object, and the
// list objects made from a list of columns.

#include "platform/widgets/datawindow_object.h"

#include <algorithm>

namespace pf {

// Returns the first match in `objects`, ignoring case, or null for a column with no display
// object. The pointer refers into `objects`, so it lasts only as long as that element.
const DwColumn* DataWindowObject::displayOf(QStringView column) const
{
    for (const DwObject& o : objects)
        if (const auto* c = std::get_if<DwColumn>(&o))
            if (c->name.compare(column, Qt::CaseInsensitive) == 0)
                return c;
    return nullptr;
}

DataWindowObject makeListObject(const QString& name, const QStringList& allColumns,
                                const std::vector<DwListColumn>& shown, const FontSpec& font, int rowHeight)
{
    DataWindowObject o;
    o.name = name;
    // Columns left out of `shown` are still listed here, but displayOf finds nothing for them.
    o.columns = allColumns;
    o.detailHeight = rowHeight;
    bool titled = false;
    int x = 9;
    for (const DwListColumn& c : shown) {
        DwColumn d;
        d.name = c.name;
        d.x = x;
        d.y = 4;
        d.width = c.width;
        // Leaves 4 units above and below; a row height of 8 or less still gives height 1.
        d.height = std::max(rowHeight - 8, 1);
        d.font = font;
        d.alignment = c.alignment;
        o.objects.emplace_back(d);
        if (!c.title.isEmpty())
            titled = true;
        DwText t;
        t.name = c.name + QStringLiteral("_t");
        t.text = c.title;
        t.x = x;
        t.y = 4;
        t.width = c.width;
        t.height = std::max(rowHeight - 8, 1);
        t.font = font;
        t.alignment = c.alignment;
        o.headerTexts.push_back(t);
        // Widths 100 and 50 put the columns at x 9 and 118.
        x += c.width + 9;
    }
    // One title keeps the whole header, blank texts included.
    if (titled)
        o.headerHeight = rowHeight;
    else
        o.headerTexts.clear();
    return o;
}

}  // namespace pf
