#pragma once
// What the search store (the base edition of the code table, by ascending
// code length) says of one character for the decomposition panel: the
// preferred row, whose decomposition, code and remark the panel shows, and
// the pinyin. Only finds: the store's filter, order and rows never change.

#include <QString>

namespace pf {
class DataStore;
}

namespace character_rows {

// The preferred row (from 1) of `character`, 0 when it has no usable row (a
// decomposition that is empty, blanks only or holds "v"). The first of the
// eight preferences that finds a row decides: short codes first, "/1"
// before "/2" before any remark, and so on.
long preferredRow(const pf::DataStore& store, const QString& character);

// The tmp_py of the character's first row whose tmp_py is not empty; empty
// when there is none.
QString pinyin(const pf::DataStore& store, const QString& character);

// The remark of the character's preferred row without its two-character
// "/x" mark; empty when there is no preferred row.
QString remark(const pf::DataStore& store, const QString& character);
// The same for a preferred row already found (0: none).
QString remarkOfRow(const pf::DataStore& store, long row);

}  // namespace character_rows
