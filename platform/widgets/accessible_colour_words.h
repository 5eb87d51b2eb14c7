#pragma once
// What the text colour of some columns of a grid says, in words for
// assistive technology: where a colour tells something (a checked cell shows
// its result by it), each cell of such a column is described by the words
// of its column's present colour, and a colour without words describes
// nothing. The colour is read from the grid's column property when a client
// asks, so the words follow every change of it; the grid tells a change of
// words as a change of the cell's description (see accessible_grid.h).

#include <QHash>
#include <QString>
#include <QStringList>

namespace pf {

class DataWindow;

// Gives the columns (by name) of the grid their colour words, keyed by the
// grid's colour numbers. Kept for the grid's life; a later call replaces it.
void describeColoursInWords(DataWindow& grid, const QStringList& columns, const QHash<long, QString>& words);

// The words for the present colour of the column; "" when it has none.
QString colourWordsOf(const DataWindow& grid, const QString& column);

}  // namespace pf
