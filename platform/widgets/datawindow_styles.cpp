// The column styles the grid draws and places cells with: each shown
// column's design with the properties Modify changed, read from the store
// once and kept until they may have changed; tab orders, which columns are
// enterable, and whether any can be.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <cmath>

namespace pf {

using namespace datawindow_detail;

// Gives one style per DwColumn in object order, which paintRow counts on. A rebuild clears the
// vector, so references from here and pointers from styleOf must not be held across one.
const std::vector<DataWindow::Style>& DataWindow::styles() const
{
    if (!stylesDirty_)
        return styles_;
    styles_.clear();
    styleIndex_.clear();
    for (const DwObject& o : object_.objects) {
        const auto* d = std::get_if<DwColumn>(&o);
        if (!d)
            continue;
        Style s;
        s.name = d->name;
        const QString& c = d->name;
        // Each property comes from the store, with the design's value standing in where the store
        // yields no number.
        s.units = QRect(numberOr(described(store_, c, "X", {}), d->x), numberOr(described(store_, c, "Y", {}), d->y),
                        numberOr(described(store_, c, "Width", {}), d->width),
                        numberOr(described(store_, c, "Height", {}), d->height));
        FontSpec font = d->font;
        font.face = described(store_, c, "Font.Face", d->font.face);
        // A height of 0 keeps the design's size. The sign is dropped, so 12 and -12 give the same
        // size.
        const long height = numberOr(described(store_, c, "Font.Height", {}), 0);
        if (height != 0)
            font.points = std::abs(static_cast<double>(height));  // -20: 20 points
        // The design's bold flag stands in as 700 or 400. From 600 up the font is bold, so a
        // weight of 500 is drawn as normal.
        font.bold = numberOr(described(store_, c, "Font.Weight", {}), d->font.bold ? 700 : 400) >= 600;
        s.font = makeFont(font);
        s.text = toQColor(numberOr(described(store_, c, "Color", {}), d->textColor));
        const long back = numberOr(described(store_, c, "Background.Color", {}), d->backColor);
        s.opaque = !isTransparent(back);
        s.back = toQColor(back);
        s.alignment = alignmentOf(described(store_, c, "Alignment", {}), d->alignment);
        s.tabOrder = static_cast<int>(numberOr(described(store_, c, "TabSequence", {}), d->tabOrder));
        s.border = d->border;
        // Taken before the push, the vector's size is the position this style is about to get.
        // Keys are lower case to match the lookup in styleOf.
        styleIndex_.insert(c.toLower(), static_cast<int>(styles_.size()));
        styles_.push_back(std::move(s));
    }
    stylesDirty_ = false;
    return styles_;
}

const DataWindow::Style* DataWindow::styleOf(QStringView column) const
{
    const auto& all = styles();
    const auto it = styleIndex_.constFind(column.toString().toLower());
    return it == styleIndex_.constEnd() ? nullptr : &all[static_cast<std::size_t>(*it)];
}

QString DataWindow::canonicalColumn(QStringView column) const
{
    const int i = store_.ColumnIndex(column);
    return i < 0 ? QString() : store_.Columns().at(i);
}

// Reads the store rather than styles(), so it also answers for columns the detail band does not
// show. An unknown column gives -1, a missing tab order 0.
int DataWindow::TabOrder(const QString& column) const
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty())
        return -1;
    return static_cast<int>(numberOr(described(store_, name, "TabSequence", {}), 0));
}

bool DataWindow::showsRowsOnly() const
{
    // By the object's design: a grid whose cells are closed for a while
    // (tab order 0 set at run time) is still one the learner types in.
    for (const DwObject& o : object_.objects)
        if (const auto* d = std::get_if<DwColumn>(&o); d && d->tabOrder > 0)
            return false;
    return true;
}

// The column must be shown as well as have a tab order above 0; both 0 and the -1 for an unknown
// column fail.
bool DataWindow::enterable(const QString& column) const
{
    return !column.isEmpty() && styleOf(column) != nullptr && TabOrder(column) > 0;
}

}  // namespace pf
