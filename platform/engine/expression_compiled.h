#pragma once
// One compiled expression: the shared template of its shape with its own
// literals, evaluated row by row over a store's columns (as a condition, or
// as a sort key giving a number or a text), and the conjuncts of a condition
// that an index can answer. A compiled expression does not change, so one is
// shared by everyone who compiled the same text.

#include "platform/engine/column.h"
#include "platform/engine/expression_value.h"
#include "platform/engine/inline_list.h"

#include <QString>

#include <memory>
#include <span>

namespace pf::engine {

// A conjunct of a condition's top-level "and" that an index can answer:
// `column = 'key'`, or a test that the column begins with `key`.
struct AccessPath {
    enum class Kind { Equal, Prefix };
    Kind kind;
    int column;
    QString key;
};

struct Template;

class Compiled {
public:
    // The literals may refer to the characters of `source`.
    Compiled(QString source, std::shared_ptr<const Template> parsed, std::span<const QString> strings,
             std::span<const double> numbers);
    ~Compiled();

    Type type() const;
    // For conditions.
    Tri test(const Column* columns, int row) const;
    // For sort keys; false for a null result.
    bool number(const Column* columns, int row, double& out) const;
    bool text(const Column* columns, int row, TextValue& out) const;
    // The column's index when the expression is nothing but a column name.
    int plainColumn() const;
    std::span<const AccessPath> paths() const { return paths_.items(); }

private:
    QString source_;
    std::shared_ptr<const Template> parsed_;
    InlineList<QString, 4> strings_;
    InlineList<double, 6> numbers_;
    InlineList<AccessPath, 2> paths_;
};

struct SortKey {
    std::shared_ptr<const Compiled> expression;
    bool descending = false;
};

}  // namespace pf::engine
