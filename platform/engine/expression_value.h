#pragma once
// What an expression gives: its type, fixed when it is compiled, and for each
// row a truth value (three-valued: a null operand gives Null), a number or a
// text. A null number or text is told by the evaluating call returning false.

#include <QString>
#include <QStringView>

#include <utility>

namespace pf::engine {

enum class Type { Bool, Number, Text };
enum class Tri : unsigned char { False, True, Null };

// A text result: a view into a cell or a literal, or a text of its own.
struct TextValue {
    QStringView view;
    QString owned;
    void own(QString text)
    {
        owned = std::move(text);
        view = owned;
    }
};

}  // namespace pf::engine
