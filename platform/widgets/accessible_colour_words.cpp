// The colour words of grids' columns, kept on each grid.

#include "platform/widgets/accessible_colour_words.h"

#include "platform/widgets/datawindow.h"

#include <QVariant>

namespace pf {

namespace {

// Kept as properties of the grid, so they go with it.
constexpr char ColumnsProperty[] = "pf_colourWordColumns";  // lower-case names
constexpr char WordsProperty[] = "pf_colourWords";          // colour number as text -> words

}  // namespace

void describeColoursInWords(DataWindow& grid, const QStringList& columns, const QHash<long, QString>& words)
{
    QStringList lower;
    for (const QString& column : columns)
        lower << column.toLower();
    QVariantHash byColour;
    for (auto it = words.constBegin(); it != words.constEnd(); ++it)
        byColour.insert(QString::number(it.key()), it.value());
    grid.setProperty(ColumnsProperty, lower);
    grid.setProperty(WordsProperty, byColour);
}

QString colourWordsOf(const DataWindow& grid, const QString& column)
{
    const QVariant columns = grid.property(ColumnsProperty);
    if (!columns.isValid() || !columns.toStringList().contains(column.toLower()))
        return {};
    bool ok = false;
    const long colour = grid.Describe(column + QStringLiteral(".Color")).trimmed().toLong(&ok);
    return ok ? grid.property(WordsProperty).toHash().value(QString::number(colour)).toString() : QString();
}

}  // namespace pf
