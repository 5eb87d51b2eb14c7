#pragma once
// The one way program text or user text enters a grid expression: as a
// quoted literal whose quote characters and tildes are escaped with a tilde.

#include <QString>

namespace pf {

// quoted("a\"b") == "\"a~\"b\"" ; quoted("x'y", '\'') == "'x~'y'"
QString quoted(const QString& text, QChar quote = QLatin1Char('"'));

}  // namespace pf
