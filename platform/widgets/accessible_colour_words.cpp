// The colour words of grids' columns, kept per grid.

#include "platform/widgets/accessible_colour_words.h"

#include "platform/widgets/datawindow.h"

#include <QObject>
#include <QSet>

namespace pf {

namespace {

struct ColourWords {
    QSet<QString> columns;  // lower case
    QHash<long, QString> words;
};

QHash<const DataWindow*, ColourWords>& wordsOfGrids()
{
    static QHash<const DataWindow*, ColourWords> kept;
    return kept;
}

}  // namespace

void describeColoursInWords(DataWindow& grid, const QStringList& columns, const QHash<long, QString>& words)
{
    ColourWords kept;
    for (const QString& column : columns)
        kept.columns.insert(column.toLower());
    kept.words = words;
    const DataWindow* key = &grid;
    if (!wordsOfGrids().contains(key))
        QObject::connect(&grid, &QObject::destroyed, [key] { wordsOfGrids().remove(key); });
    wordsOfGrids().insert(key, std::move(kept));
}

QString colourWordsOf(const DataWindow& grid, const QString& column)
{
    const auto it = wordsOfGrids().constFind(&grid);
    if (it == wordsOfGrids().constEnd() || !it->columns.contains(column.toLower()))
        return {};
    bool ok = false;
    const long colour = grid.Describe(column + QStringLiteral(".Color")).trimmed().toLong(&ok);
    return ok ? it->words.value(colour) : QString();
}

}  // namespace pf
