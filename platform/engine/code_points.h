#pragma once
// Texts as sequences of characters (code points), as the expression language
// and the data store's sort see them: counting characters, comparing in code
// point order, and matching like patterns. A lone surrogate counts as one
// character.

#include <QStringView>

#include <cstdint>

namespace pf::engine {

// Code point order: -1, 0 or 1.
int compareText(QStringView a, QStringView b);
// The whole text matches the pattern: % any run of characters, _ exactly one.
bool likeMatch(QStringView text, QStringView pattern);
qsizetype characterCount(QStringView text);
// The first four code units packed so that comparing heads as numbers agrees
// with compareText wherever the heads differ (shorter texts padded with 0).
std::uint64_t textHead(QStringView text);

}  // namespace pf::engine
