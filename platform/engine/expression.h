#pragma once
// The grid engine's expression language: conditions for filters and finds,
// and sort keys.
//
//   column names (case ignored), 'text' or "text" (~' ~" ~~ escape a quote or
//   a tilde; ~n ~t ~r are line feed, tab and carriage return), numbers,
//   = <> < > <= >=, like / not like (% any run, _ one character),
//   and, or, not, + - * /, parentheses, and the functions
//   len, pos(s, t [, start]), left, right, mid(s, start [, n]), upper, lower,
//   trim, lefttrim, righttrim, isnull.
//
// Texts compare exactly, in code point order. Positions and lengths count
// characters (code points), from 1. A null operand makes an operation null;
// and / or / not follow three-valued logic, and a condition that comes out
// null does not hold.
//
// Expressions are compiled once. The compiler caches the compiled form by the
// expression's text, and the parsed form by the expression's shape (its text
// with the literals taken out), so that expressions which differ only in a
// quoted character share one parse.

#include "platform/engine/column.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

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

// A conjunct of a condition's top-level "and" that an index can answer:
// `column = 'key'`, or a test that the column begins with `key`.
struct AccessPath {
    enum class Kind { Equal, Prefix };
    Kind kind;
    int column;
    QString key;
};

// A list that keeps its first N items in place: most expressions hold a few
// literals, and a compiled expression then needs no allocation of its own.
template <typename T, std::size_t N>
class InlineList {
public:
    void push_back(T item)
    {
        if (more_.empty() && size_ < N) {
            fixed_[size_++] = std::move(item);
            return;
        }
        if (more_.empty())
            more_.assign(std::make_move_iterator(fixed_.begin()), std::make_move_iterator(fixed_.begin() + size_));
        more_.push_back(std::move(item));
        ++size_;
    }
    const T* data() const { return more_.empty() ? fixed_.data() : more_.data(); }
    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    std::span<const T> items() const { return {data(), size_}; }

private:
    std::array<T, N> fixed_{};
    std::vector<T> more_;
    std::size_t size_ = 0;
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

// Code point order: -1, 0 or 1.
int compareText(QStringView a, QStringView b);
// The whole text matches the pattern: % any run of characters, _ exactly one.
bool likeMatch(QStringView text, QStringView pattern);
qsizetype characterCount(QStringView text);
// The first four code units packed so that comparing heads as numbers agrees
// with compareText wherever the heads differ (shorter texts padded with 0).
std::uint64_t textHead(QStringView text);

}  // namespace pf::engine
