/*
 * Evaluates a parsed expression for one row by walking its tree: a node asks its operands, passes
 * on a null, and otherwise combines their values. Nodes keep no state between rows; columns and
 * literal values come in through the Context, whose arrays must match the indices the tree was
 * built with. Operand types are not tested again here, because the parser has already settled
 * them. Texts travel as views into a column, a literal or storage owned by the TextValue, so a
 * view must not outlive what it points into.
 */
#include "platform/engine/expression_nodes.h"

#include "platform/engine/code_points.h"
#include "platform/engine/code_units.h"

#include <algorithm>
#include <cmath>

namespace pf::engine::detail {

namespace {

Tri fromBool(bool b) { return b ? Tri::True : Tri::False; }

// Takes a three-way result, negative, zero or positive, so numbers and texts share one table of
// operators.
Tri applyCompare(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Eq: return fromBool(c == 0);
    case CompareOp::Ne: return fromBool(c != 0);
    case CompareOp::Lt: return fromBool(c < 0);
    case CompareOp::Gt: return fromBool(c > 0);
    case CompareOp::Le: return fromBool(c <= 0);
    case CompareOp::Ge: return fromBool(c >= 0);
    }
    return Tri::Null;
}

// A whole number argument: truncated toward zero and kept in a sane range.
qsizetype wholeNumber(double d)
{
    // NaN fails both range tests below, and converting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(d))
        return 0;
    d = std::trunc(d);
    // The limits are applied before the cast because a double outside the integer's range,
    // infinity included, cannot be converted. They also leave room for the small sums callers do
    // with the result. 2.9 gives 2 and -2.9 gives -2.
    if (d > 1e9)
        return 1000000000;
    if (d < -1e9)
        return -1000000000;
    return static_cast<qsizetype>(d);
}

}  // namespace

// These defaults answer for the value kinds a node does not override.
Tri Node::evalBool(const Context&, int) const { return Tri::Null; }
bool Node::evalNumber(const Context&, int, double&) const { return false; }
bool Node::evalText(const Context&, int, TextValue&) const { return false; }

bool ColumnRef::evalText(const Context& ctx, int row, TextValue& out) const
{
    const Column& col = ctx.columns[column];
    // The null test comes before the view is taken, so a null cell gives no text at all instead of
    // an empty one.
    if (col.isNull(row))
        return false;
    out.view = col.view(row);
    return true;
}

bool TextLiteral::evalText(const Context& ctx, int, TextValue& out) const
{
    out.view = ctx.strings[slot];
    return true;
}

bool NumberLiteral::evalNumber(const Context& ctx, int, double& out) const
{
    out = ctx.numbers[slot];
    return true;
}

Tri Compare::evalBool(const Context& ctx, int row) const
{
    // Looking at one side is enough: the parser builds this node only for operands of equal type
    // and never for truth values.
    if (lhs->type == Type::Number) {
        double a, b;
        if (!lhs->evalNumber(ctx, row, a) || !rhs->evalNumber(ctx, row, b))
            return Tri::Null;
        // The difference is reduced to -1, 0 or 1 by comparing instead of subtracting, so no
        // fraction is lost: 0.2 against 0.5 gives -1.
        return applyCompare(op, a < b ? -1 : (a > b ? 1 : 0));
    }
    TextValue a, b;
    if (!lhs->evalText(ctx, row, a) || !rhs->evalText(ctx, row, b))
        return Tri::Null;
    // Equality needs no order, so only the four ordering operators go through compareText().
    if (op == CompareOp::Eq)
        return fromBool(a.view == b.view);
    if (op == CompareOp::Ne)
        return fromBool(a.view != b.view);
    return applyCompare(op, compareText(a.view, b.view));
}

Tri ColumnEqualsLiteral::evalBool(const Context& ctx, int row) const
{
    const Column& col = ctx.columns[column];
    if (col.isNull(row))
        return Tri::Null;
    // Comparing the result with equal serves both operators: for <> equal is false, so a match
    // gives False and a difference gives True.
    return fromBool((col.view(row) == QStringView(ctx.strings[slot])) == equal);
}

Tri Like::evalBool(const Context& ctx, int row) const
{
    TextValue a, b;
    if (!text->evalText(ctx, row, a) || !pattern->evalText(ctx, row, b))
        return Tri::Null;
    // Negation applies only to a match that was really made; with a null on either side, not like
    // is null just as like is.
    return fromBool(likeMatch(a.view, b.view) != negated);
}

Tri And::evalBool(const Context& ctx, int row) const
{
    const Tri a = lhs->evalBool(ctx, row);
    // False decides the result whatever the other side is, so the right side is not evaluated. A
    // null on the left does not decide: null and false is False, null and true is Null.
    if (a == Tri::False)
        return Tri::False;
    const Tri b = rhs->evalBool(ctx, row);
    if (b == Tri::False)
        return Tri::False;
    return (a == Tri::Null || b == Tri::Null) ? Tri::Null : Tri::True;
}

Tri Or::evalBool(const Context& ctx, int row) const
{
    const Tri a = lhs->evalBool(ctx, row);
    // The mirror of And: True decides alone, so null or true is True and null or false is Null.
    if (a == Tri::True)
        return Tri::True;
    const Tri b = rhs->evalBool(ctx, row);
    if (b == Tri::True)
        return Tri::True;
    return (a == Tri::Null || b == Tri::Null) ? Tri::Null : Tri::False;
}

Tri Not::evalBool(const Context& ctx, int row) const
{
    switch (operand->evalBool(ctx, row)) {
    case Tri::True: return Tri::False;
    case Tri::False: return Tri::True;
    // The negation of an unknown value is still unknown, so a row whose condition is null
    // satisfies neither the condition nor its negation.
    case Tri::Null: break;
    }
    return Tri::Null;
}

Tri IsNull::evalBool(const Context& ctx, int row) const
{
    // Always answers True or False, since null is what it asks about; the operand's value is
    // computed and dropped.
    switch (operand->type) {
    case Type::Bool: return fromBool(operand->evalBool(ctx, row) == Tri::Null);
    case Type::Number: {
        double d;
        return fromBool(!operand->evalNumber(ctx, row, d));
    }
    case Type::Text: {
        TextValue t;
        return fromBool(!operand->evalText(ctx, row, t));
    }
    }
    return Tri::Null;
}

bool Arithmetic::evalNumber(const Context& ctx, int row, double& out) const
{
    double a, b;
    if (!lhs->evalNumber(ctx, row, a) || !rhs->evalNumber(ctx, row, b))
        return false;
    switch (op) {
    case '+': out = a + b; return true;
    case '-': out = a - b; return true;
    case '*': out = a * b; return true;
    default:
        // Division by zero makes the result null instead of infinite, and that null spreads to
        // whatever uses it.
        if (b == 0)
            return false;
        out = a / b;
        return true;
    }
}

bool Negate::evalNumber(const Context& ctx, int row, double& out) const
{
    if (!operand->evalNumber(ctx, row, out))
        return false;
    out = -out;
    return true;
}

bool Concat::evalText(const Context& ctx, int row, TextValue& out) const
{
    TextValue a, b;
    if (!lhs->evalText(ctx, row, a) || !rhs->evalText(ctx, row, b))
        return false;
    // The operands' views may point into a and b, which end with this call, so the joined text is
    // built as a new string that out keeps.
    QString joined = a.view.toString();
    joined.append(b.view);
    out.own(std::move(joined));
    return true;
}

// Only len and pos are built as calls with a number for a result, so what is not Len is Pos. The
// parser has checked the argument count, so args[0], and args[1] for pos, exist.
bool Call::evalNumber(const Context& ctx, int row, double& out) const
{
    TextValue s;
    if (!args[0]->evalText(ctx, row, s))
        return false;
    if (function == Function::Len) {
        out = static_cast<double>(characterCount(s.view));
        return true;
    }
    // pos(s, t [, start])
    TextValue t;
    if (!args[1]->evalText(ctx, row, t))
        return false;
    qsizetype start = 1;
    if (args.size() > 2) {
        double d;
        if (!args[2]->evalNumber(ctx, row, d))
            return false;
        start = wholeNumber(d);
    }
    out = 0;
    // An empty search text or a start before the first character counts as not found: the answer
    // is 0, not null.
    if (start < 1 || t.view.isEmpty())
        return true;
    // Positions are counted in characters from 1, while the view is indexed in UTF-16 units from
    // 0, hence the conversions both ways. pos('banana', 'an', 3) searches from offset 2, finds
    // offset 3 and gives 4.
    const qsizetype from = offsetOf(s.view, start - 1);
    if (from >= s.view.size() && start - 1 > characterCount(s.view))
        return true;
    const qsizetype at = s.view.indexOf(t.view, from);
    if (at >= 0)
        out = static_cast<double>(charactersBefore(s.view, at) + 1);
    return true;
}

bool Call::evalText(const Context& ctx, int row, TextValue& out) const
{
    TextValue s;
    if (!args[0]->evalText(ctx, row, s))
        return false;
    QStringView v = s.view;
    switch (function) {
    case Function::Left:
    case Function::Right: {
        double d;
        if (!args[1]->evalNumber(ctx, row, d))
            return false;
        // A negative count is taken as zero and gives an empty text, not a null.
        const qsizetype n = std::max<qsizetype>(0, wholeNumber(d));
        if (function == Function::Left) {
            v = v.first(offsetOf(v, n));
        } else {
            const qsizetype total = characterCount(v);
            // Skips what is left over at the front: right('abcd', 3) skips 4 - 3 = 1 character. A
            // count above the length gives a negative difference, which becomes 0 and keeps the
            // whole text.
            v = v.sliced(offsetOf(v, std::max<qsizetype>(0, total - n)));
        }
        break;
    }
    case Function::Mid: {
        double d;
        if (!args[1]->evalNumber(ctx, row, d))
            return false;
        // A start below 1 is moved to 1 and the length is not shortened for it: mid('abcdef', 0,
        // 2) gives ab. mid('abcdef', 3, 2) drops two characters and keeps cd.
        const qsizetype start = std::max<qsizetype>(1, wholeNumber(d));
        v = v.sliced(offsetOf(v, start - 1));
        if (args.size() > 2) {
            if (!args[2]->evalNumber(ctx, row, d))
                return false;
            v = v.first(offsetOf(v, std::max<qsizetype>(0, wholeNumber(d))));
        }
        break;
    }
    // Changing case makes new characters, so these two return at once with a text of their own;
    // the other functions only narrow the view.
    case Function::Upper: out.own(v.toString().toUpper()); return true;
    case Function::Lower: out.own(v.toString().toLower()); return true;
    case Function::Trim: v = v.trimmed(); break;
    case Function::LeftTrim:
        while (!v.isEmpty() && v.front().isSpace())
            v = v.sliced(1);
        break;
    case Function::RightTrim:
        while (!v.isEmpty() && v.back().isSpace())
            v.chop(1);
        break;
    default: return false;
    }
    // The result is a part of the argument: keep the argument's storage.
    if (!s.owned.isNull())
        out.owned = std::move(s.owned);
    // Set after the storage has been handed over, because v may point into it.
    out.view = v;
    return true;
}

}  // namespace pf::engine::detail
