/*
 * Joins a parsed template, which texts of the same shape share, with the literals of one text. The
 * constructor copies the literals into slots and then tests the template's patterns against them,
 * which settles once which conjuncts an index can answer. Evaluation hands the template's root
 * node the columns, the row and pointers to these literals, so nothing here changes after
 * construction.
 */
#include "platform/engine/expression_compiled.h"

#include "platform/engine/code_points.h"
#include "platform/engine/code_units.h"
#include "platform/engine/expression_parser.h"

namespace pf::engine {

using detail::Context;
using detail::isWellFormed;

namespace {

bool hasWildcard(QStringView s)
{
    return s.contains(u'%') || s.contains(u'_');
}

}  // namespace

// `parsed` must not be null. Moving `source` keeps its character buffer, so literals that point
// into it stay valid for the life of this object.
Compiled::Compiled(QString source, std::shared_ptr<const Template> parsed, std::span<const QString> strings,
                   std::span<const double> numbers)
    : source_(std::move(source)), parsed_(std::move(parsed))
{
    for (const QString& s : strings)
        strings_.push_back(s);
    for (double d : numbers)
        numbers_.push_back(d);
    for (const PathPattern& p : parsed_->patterns) {
        const QString& lit = strings_[p.textSlot];
        switch (p.kind) {
        case PatternKind::Equal: paths_.push_back({AccessPath::Kind::Equal, p.column, lit}); break;
        case PatternKind::PrefixLeft:
            // The number must equal the key's length in characters: 3 with 'abc' gives a prefix
            // path, while 2 or 4 gives none.
            if (!lit.isEmpty() && isWellFormed(lit) && numbers_[p.numberSlot] == double(characterCount(lit)))
                paths_.push_back({AccessPath::Kind::Prefix, p.column, lit});
            break;
        case PatternKind::PrefixPos:
            if (!lit.isEmpty() && numbers_[p.numberSlot] == 1 && (p.startSlot < 0 || numbers_[p.startSlot] == 1))
                paths_.push_back({AccessPath::Kind::Prefix, p.column, lit});
            break;
        case PatternKind::Like: {
            // 'abc' becomes an equality and 'abc%%' the prefix abc. 'a%c%' gives no path, since a
            // wildcard is left after trimming, and neither does '%', whose prefix is empty.
            if (!hasWildcard(lit)) {
                paths_.push_back({AccessPath::Kind::Equal, p.column, lit});
                break;
            }
            qsizetype end = lit.size();
            while (end > 0 && lit[end - 1] == u'%')
                --end;
            const QString prefix = lit.left(end);
            if (end < lit.size() && !prefix.isEmpty() && !hasWildcard(prefix) && isWellFormed(prefix))
                paths_.push_back({AccessPath::Kind::Prefix, p.column, prefix});
            break;
        }
        }
    }
}

Compiled::~Compiled() = default;

Type Compiled::type() const { return parsed_->root->type; }

Tri Compiled::test(const Column* columns, int row) const
{
    return parsed_->root->evalBool(Context{columns, strings_.data(), numbers_.data()}, row);
}

bool Compiled::number(const Column* columns, int row, double& out) const
{
    return parsed_->root->evalNumber(Context{columns, strings_.data(), numbers_.data()}, row, out);
}

bool Compiled::text(const Column* columns, int row, TextValue& out) const
{
    return parsed_->root->evalText(Context{columns, strings_.data(), numbers_.data()}, row, out);
}

int Compiled::plainColumn() const { return parsed_->plainColumn; }

}  // namespace pf::engine
