#pragma once
// Loads a code table ("searchf3.psr" and the other *.psr files) into a store.
//
// The file is tab-separated text: a heading line naming the columns (in any
// order; names the store does not ask for are ignored), then one row per line,
// CR LF or LF, in UTF-8 or the ANSI code page. A column the heading does not
// name reads as the empty text; a heading that names none of the columns gives
// no rows. A line whose number of fields differs from the heading's is
// damaged and skipped. One line on stderr tells of a load that was not whole:
// how many lines were skipped, or why a file with text in it gave no rows (no
// column named, only a heading, lines that end in CR alone). A missing or
// blank file is not reported.

#include "platform/engine/datastore.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace pf {

// Gives the store `columns` as its data object (earlier rows, filter, sort
// and properties go) and loads the file's rows. Returns the number of rows
// loaded, or -1 when the file is missing or cannot be read (the store is then
// empty).
long LoadReportFile(DataStore& store, const QString& path, const QStringList& columns);

// Loads the same file into several stores (the views of one window): read
// once, reported once, each store as the one-store load leaves it.
long LoadReportFile(std::initializer_list<DataStore*> stores, const QString& path, const QStringList& columns);

// The same from text already read.
long LoadReportText(DataStore& store, const QString& text, const QStringList& columns);

}  // namespace pf
