#pragma once
// The compiler of the expression language: texts in, shared compiled
// expressions out, or nullptr for a text that is refused. It resolves column
// names through the resolver it was made with, and keeps what it compiled:
// by the expression's text, and the parse by the expression's shape, so that
// a text asked for again costs a look-up and a text that differs only in its
// literals costs a lexing. clear() when the columns change.

#include "platform/engine/expression_compiled.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pf::engine {

class Compiler {
public:
    // Gives a column's index for a name, -1 when there is no such column.
    using Resolver = std::function<int(QStringView)>;
    explicit Compiler(Resolver resolver);
    ~Compiler();

    // Any expression; nullptr when refused (syntax, unterminated literal,
    // unknown column or function, operands of the wrong type).
    std::shared_ptr<const Compiled> compile(const QString& text);
    // A condition: as compile(), and refused unless it gives true or false.
    std::shared_ptr<const Compiled> condition(const QString& text);
    // "key [A|D], key [A|D], ..."; an empty text gives no keys. nullopt when
    // refused.
    std::optional<std::vector<SortKey>> sortKeys(const QString& text);
    // Forgets everything compiled (after the columns change).
    void clear();

private:
    struct Caches;
    Resolver resolver_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace pf::engine
