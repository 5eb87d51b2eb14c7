/*
 * Turns filter and sort texts into trees of nodes and evaluates them row by row over columns, with
 * null as a third truth value. A text is lexed into a shape while its literals go into numbered
 * slots; the parser makes a Template from a shape, and a Compiled joins that shared template with
 * the literals of one text. Evaluation hands columns and literals down the tree in a Context, so
 * nodes hold slot numbers instead of values. Compiler keeps texts, shapes and sort lists in
 * caches, refusals included.
 */
#include "platform/engine/expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pf::engine {

// ---- characters --------------------------------------------------------------

namespace {

// A UTF-16 pair is a high half, D800 to DBFF, followed by a low half, DC00 to DFFF. Lengths and
// positions in expressions count characters, where a pair is one, so the helpers below translate
// between characters and units.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Units of the character that starts at unit i.
qsizetype widthAt(QStringView s, qsizetype i)
{
    // Needs i < s.size(). A half without its partner counts as a character of one unit, so a walk
    // by widthAt goes forward on malformed text too and does not step past the end.
    return (isHighSurrogate(s[i].unicode()) && i + 1 < s.size() && isLowSurrogate(s[i + 1].unicode()))
               ? 2
               : 1;
}

// The unit offset after the first n characters (the whole text when shorter).
qsizetype offsetOf(QStringView s, qsizetype n)
{
    // Widths vary, so the offset has to be walked: for a pair followed by 'b', n = 2 gives 3. Zero
    // or a negative n gives 0.
    qsizetype i = 0;
    while (n > 0 && i < s.size()) {
        i += widthAt(s, i);
        --n;
    }
    return i;
}

// How many characters the first `units` units hold.
qsizetype charactersBefore(QStringView s, qsizetype units)
{
    qsizetype count = 0;
    // A pair that begins before `units` is counted whole, even when `units` falls between its
    // halves.
    for (qsizetype i = 0; i < units; i += widthAt(s, i))
        ++count;
    return count;
}

bool isWellFormed(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !isLowSurrogate(s[i + 1].unicode()))
                return false;
            // Steps over the low half, which the next turn would otherwise take for a stray one.
            ++i;
        } else if (isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Code units ordered so that comparing them unit by unit orders texts by code
// point: the surrogates go above the rest of the basic plane.
unsigned weight(char16_t c)
{
    // Units from E000 up move down to D800..F7FF and surrogates move up to F800..FFFF, so the
    // mapping stays one to one within 16 bits. U+FFFD becomes F7FD and D83D, the first unit of
    // U+1F600, becomes F83D: the character beyond the basic plane now sorts later, as its code
    // point demands.
    if (c >= 0xE000)
        return c - 0x800u;
    if (c >= 0xD800)
        return c + 0x2000u;
    return c;
}

}  // namespace

qsizetype characterCount(QStringView text)
{
    // Plain text without surrogates is settled by one scan; the slower walk by characters is left
    // for texts that hold some.
    const char16_t* units = text.utf16();
    if (std::none_of(units, units + text.size(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; }))
        return text.size();  // one unit a character
    return charactersBefore(text, text.size());
}

// Packs the weights of the first four units into one integer, the first unit highest, so that two
// heads that differ order their texts as compareText does. "ab" gives 0x0061006200000000, the
// unused places being zero. Equal heads decide nothing: the texts may still differ, for instance
// from the fifth unit on.
std::uint64_t textHead(QStringView text)
{
    std::uint64_t head = 0;
    for (qsizetype i = 0; i < 4; ++i)
        head = (head << 16) | (i < text.size() ? weight(text[i].unicode()) : 0u);
    return head;
}

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    // The first differing unit can be found on the raw units, because weight is one to one; only
    // that unit then needs weighing. The length n is the shorter of the two, which keeps the scan
    // inside both texts.
    const auto [ia, ib] = std::mismatch(pa, pa + n, pb);
    // One text begins with the other: the shorter goes first, and equal lengths mean equal texts.
    if (ia == pa + n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    return weight(*ia) < weight(*ib) ? -1 : 1;
}

// Matches the whole text, with '%' for a run of characters, possibly empty, and '_' for one
// character. It needs no recursion: only the latest '%' is remembered, and on a mismatch that one
// takes in one more character. For "abcb" and "%b" the first 'b' matches but leaves "cb" over, so
// the star grows to "abc" and the last 'b' ends the match. Case counts.
bool likeMatch(QStringView text, QStringView pattern)
{
    qsizetype t = 0, p = 0;
    // starPattern is the place just after the latest '%', or -1 before there is one; starText is
    // where the text left to the rest of the pattern begins. Going back to an earlier '%' is not
    // needed, since the latest can take in whatever an earlier one would have.
    qsizetype starPattern = -1, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == u'%') {
                starPattern = ++p;
                starText = t;
                continue;
            }
            if (pc == u'_') {
                // A pair is stepped over whole, so one '_' covers a character outside the basic
                // plane.
                t += widthAt(text, t);
                ++p;
                continue;
            }
            if (pc == text[t]) {
                ++t;
                ++p;
                continue;
            }
        }
        // Reached on a differing character and also when the pattern is used up while text
        // remains. Without a '%' to widen, neither can be mended.
        if (starPattern < 0)
            return false;
        starText += widthAt(text, starText);
        t = starText;
        p = starPattern;
    }
    // The text is used up; what is left of the pattern may only be '%', which matches nothing at
    // all. An empty text therefore matches "" and "%%" but not "_".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

// ---- nodes ---------------------------------------------------------------------

namespace {

// The data of one evaluation, borrowed for the length of the call. Column nodes index `columns`
// with the number the resolver gave; literal nodes index `strings` and `numbers` with the slot the
// lexer gave.
struct Context {
    const Column* columns;
    const QString* strings;
    const double* numbers;
};

// A node has one fixed type and overrides the eval method of that type; the inherited ones answer
// null. Callers pick the method by `type`, which the parser has checked. evalNumber and evalText
// return false for null, and `out` is then not to be used. Evaluation is const and keeps nothing
// in the tree, which lets many compiled texts share it.
class Node {
public:
    explicit Node(Type t) : type(t) {}
    virtual ~Node() = default;
    virtual Tri evalBool(const Context&, int) const { return Tri::Null; }
    virtual bool evalNumber(const Context&, int, double&) const { return false; }
    virtual bool evalText(const Context&, int, TextValue&) const { return false; }
    const Type type;
};
using NodePtr = std::unique_ptr<Node>;

// Columns are text to the type checks, so comparing one directly with a number is refused by the
// parser.
class ColumnRef final : public Node {
public:
    explicit ColumnRef(int c) : Node(Type::Text), column(c) {}
    bool evalText(const Context& ctx, int row, TextValue& out) const override
    {
        const Column& col = ctx.columns[column];
        if (col.isNull(row))
            return false;
        out.view = col.view(row);
        return true;
    }
    const int column;
};

// Holds the slot and not the text, because the tree is shared by texts that differ in their
// literals.
class TextLiteral final : public Node {
public:
    explicit TextLiteral(int s) : Node(Type::Text), slot(s) {}
    bool evalText(const Context& ctx, int, TextValue& out) const override
    {
        out.view = ctx.strings[slot];
        return true;
    }
    const int slot;
};

class NumberLiteral final : public Node {
public:
    explicit NumberLiteral(int s) : Node(Type::Number), slot(s) {}
    bool evalNumber(const Context& ctx, int, double& out) const override
    {
        out = ctx.numbers[slot];
        return true;
    }
    const int slot;
};

enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };

Tri fromBool(bool b) { return b ? Tri::True : Tri::False; }

// Takes the sign of a three-way comparison, so one switch serves numbers and texts alike: `<=`
// with c = 0 is True, with c = 1 False.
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

// The parser lets only two numbers or two texts in here, so the type of the left side stands for
// both. A null on either side makes the result Null, for `<>` as well.
class Compare final : public Node {
public:
    Compare(CompareOp o, NodePtr l, NodePtr r) : Node(Type::Bool), op(o), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        if (lhs->type == Type::Number) {
            double a, b;
            if (!lhs->evalNumber(ctx, row, a) || !rhs->evalNumber(ctx, row, b))
                return Tri::Null;
            return applyCompare(op, a < b ? -1 : (a > b ? 1 : 0));
        }
        TextValue a, b;
        if (!lhs->evalText(ctx, row, a) || !rhs->evalText(ctx, row, b))
            return Tri::Null;
        // Equality needs no order, so it is settled on the views without the weighing in
        // compareText.
        if (op == CompareOp::Eq)
            return fromBool(a.view == b.view);
        if (op == CompareOp::Ne)
            return fromBool(a.view != b.view);
        return applyCompare(op, compareText(a.view, b.view));
    }
    const CompareOp op;
    const NodePtr lhs, rhs;
};

// `column = 'text'` and `column <> 'text'`: the commonest test, without the
// general node's indirections.
class ColumnEqualsLiteral final : public Node {
public:
    ColumnEqualsLiteral(int c, int s, bool eq) : Node(Type::Bool), column(c), slot(s), equal(eq) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        const Column& col = ctx.columns[column];
        if (col.isNull(row))
            return Tri::Null;
        // Comparing the outcome with `equal` serves both operators: for `<>`, equal is false and
        // two differing texts give false == false, which is True.
        return fromBool((col.view(row) == QStringView(ctx.strings[slot])) == equal);
    }
    const int column, slot;
    const bool equal;
};

// The pattern may be an expression of its own and is evaluated for the row. Negation comes after
// the null test, so `not like` on a null stays Null instead of turning True.
class Like final : public Node {
public:
    Like(NodePtr t, NodePtr p, bool neg) : Node(Type::Bool), text(std::move(t)), pattern(std::move(p)), negated(neg) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        TextValue a, b;
        if (!text->evalText(ctx, row, a) || !pattern->evalText(ctx, row, b))
            return Tri::Null;
        return fromBool(likeMatch(a.view, b.view) != negated);
    }
    const NodePtr text, pattern;
    const bool negated;
};

// Three-valued "and": False wins over Null, so `null and false` is False, while `null and true` is
// Null. The right side is skipped only when the left is False; a Null on the left must still look
// for a False.
class And final : public Node {
public:
    And(NodePtr l, NodePtr r) : Node(Type::Bool), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        const Tri a = lhs->evalBool(ctx, row);
        if (a == Tri::False)
            return Tri::False;
        const Tri b = rhs->evalBool(ctx, row);
        if (b == Tri::False)
            return Tri::False;
        return (a == Tri::Null || b == Tri::Null) ? Tri::Null : Tri::True;
    }
    const NodePtr lhs, rhs;
};

// The mirror of And: True wins over Null, and only a True on the left saves evaluating the right
// side.
class Or final : public Node {
public:
    Or(NodePtr l, NodePtr r) : Node(Type::Bool), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        const Tri a = lhs->evalBool(ctx, row);
        if (a == Tri::True)
            return Tri::True;
        const Tri b = rhs->evalBool(ctx, row);
        if (b == Tri::True)
            return Tri::True;
        return (a == Tri::Null || b == Tri::Null) ? Tri::Null : Tri::False;
    }
    const NodePtr lhs, rhs;
};

// Null stays Null, so a row whose operand is unknown passes neither the test nor its negation.
class Not final : public Node {
public:
    explicit Not(NodePtr o) : Node(Type::Bool), operand(std::move(o)) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
        switch (operand->evalBool(ctx, row)) {
        case Tri::True: return Tri::False;
        case Tri::False: return Tri::True;
        case Tri::Null: break;
        }
        return Tri::Null;
    }
    const NodePtr operand;
};

// Accepts an operand of the three types and asks by the one it has. The answer is True or False
// even for a null operand, which makes it the way to turn Null into a plain truth value.
class IsNull final : public Node {
public:
    explicit IsNull(NodePtr o) : Node(Type::Bool), operand(std::move(o)) {}
    Tri evalBool(const Context& ctx, int row) const override
    {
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
    const NodePtr operand;
};

// Null on either side gives null. The parser passes only '+', '-', '*' and '/', so the default
// branch is the division.
class Arithmetic final : public Node {
public:
    Arithmetic(char o, NodePtr l, NodePtr r) : Node(Type::Number), op(o), lhs(std::move(l)), rhs(std::move(r)) {}
    bool evalNumber(const Context& ctx, int row, double& out) const override
    {
        double a, b;
        if (!lhs->evalNumber(ctx, row, a) || !rhs->evalNumber(ctx, row, b))
            return false;
        switch (op) {
        case '+': out = a + b; return true;
        case '-': out = a - b; return true;
        case '*': out = a * b; return true;
        default:
            // Division by zero yields null instead of an infinity, so a comparison on the result
            // becomes Null.
            if (b == 0)
                return false;
            out = a / b;
            return true;
        }
    }
    const char op;
    const NodePtr lhs, rhs;
};

class Negate final : public Node {
public:
    explicit Negate(NodePtr o) : Node(Type::Number), operand(std::move(o)) {}
    bool evalNumber(const Context& ctx, int row, double& out) const override
    {
        if (!operand->evalNumber(ctx, row, out))
            return false;
        out = -out;
        return true;
    }
    const NodePtr operand;
};

// A null part makes the whole null. The joined text exists nowhere else, so `out` has to own it; a
// bare view would dangle once this method returns.
class Concat final : public Node {
public:
    Concat(NodePtr l, NodePtr r) : Node(Type::Text), lhs(std::move(l)), rhs(std::move(r)) {}
    bool evalText(const Context& ctx, int row, TextValue& out) const override
    {
        TextValue a, b;
        if (!lhs->evalText(ctx, row, a) || !rhs->evalText(ctx, row, b))
            return false;
        QString joined = a.view.toString();
        joined.append(b.view);
        out.own(std::move(joined));
        return true;
    }
    const NodePtr lhs, rhs;
};

enum class Function { Len, Pos, Left, Right, Mid, Upper, Lower, Trim, LeftTrim, RightTrim, IsNull };

// A whole number argument: truncated toward zero and kept in a sane range.
qsizetype wholeNumber(double d)
{
    // The limits are applied before the cast because converting a double outside the integer's
    // range is undefined. 2.9 gives 2, -2.9 gives -2, and NaN gives 0; a billion either way leaves
    // room for the small additions and subtractions of the callers.
    if (std::isnan(d))
        return 0;
    d = std::trunc(d);
    if (d > 1e9)
        return 1000000000;
    if (d < -1e9)
        return -1000000000;
    return static_cast<qsizetype>(d);
}

// A built-in function other than isnull, which has its own node. The parser has checked the number
// and types of the arguments against the signature, so args[0] exists and is text, and the indexes
// used below are in range. A null argument makes the result null.
class Call final : public Node {
public:
    Call(Function f, Type t, std::vector<NodePtr> a) : Node(t), function(f), args(std::move(a)) {}

    bool evalNumber(const Context& ctx, int row, double& out) const override
    {
        TextValue s;
        if (!args[0]->evalText(ctx, row, s))
            return false;
        // Len and Pos are the two functions with a number as result, so what is not Len from here
        // on is Pos.
        if (function == Function::Len) {
            out = static_cast<double>(characterCount(s.view));
            return true;
        }
        // pos(s, t [, start])
        TextValue t;
        if (!args[1]->evalText(ctx, row, t))
            return false;
        // Positions count characters from 1. pos('banana', 'an', 3) starts at unit 2, finds the
        // text at unit 3 and returns 4, a position in the whole text and not one relative to the
        // start.
        qsizetype start = 1;
        if (args.size() > 2) {
            double d;
            if (!args[2]->evalNumber(ctx, row, d))
                return false;
            start = wholeNumber(d);
        }
        // 0 stands for "not found" and is a value, not null. It is also the answer for a start
        // below 1 and for an empty search text.
        out = 0;
        if (start < 1 || t.view.isEmpty())
            return true;
        const qsizetype from = offsetOf(s.view, start - 1);
        if (from >= s.view.size() && start - 1 > characterCount(s.view))
            return true;
        const qsizetype at = s.view.indexOf(t.view, from);
        // indexOf counts units; the result has to count characters, so pairs before the match are
        // folded into one.
        if (at >= 0)
            out = static_cast<double>(charactersBefore(s.view, at) + 1);
        return true;
    }

    bool evalText(const Context& ctx, int row, TextValue& out) const override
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
            // A negative count is treated as 0 and gives an empty text.
            const qsizetype n = std::max<qsizetype>(0, wholeNumber(d));
            if (function == Function::Left) {
                v = v.first(offsetOf(v, n));
            } else {
                // The start is found from the front: for right('banana', 2) the total is 6, so 4
                // characters are skipped and "na" remains. A count above the total skips none and
                // gives the whole text.
                const qsizetype total = characterCount(v);
                v = v.sliced(offsetOf(v, std::max<qsizetype>(0, total - n)));
            }
            break;
        }
        case Function::Mid: {
            double d;
            if (!args[1]->evalNumber(ctx, row, d))
                return false;
            // A start below 1 means 1, unlike in pos. mid('banana', 3, 2) drops two characters to
            // get "nana", then keeps "na". A start past the end gives an empty text, as offsetOf
            // stops at the size.
            const qsizetype start = std::max<qsizetype>(1, wholeNumber(d));
            v = v.sliced(offsetOf(v, start - 1));
            if (args.size() > 2) {
                if (!args[2]->evalNumber(ctx, row, d))
                    return false;
                v = v.first(offsetOf(v, std::max<qsizetype>(0, wholeNumber(d))));
            }
            break;
        }
        // A changed case needs new characters, so these two hand an owned text to `out` and skip
        // the shared ending below.
        case Function::Upper: out.own(v.toString().toUpper()); return true;
        case Function::Lower: out.own(v.toString().toLower()); return true;
        case Function::Trim: v = v.trimmed(); break;
        case Function::LeftTrim:
            // One unit at a time is enough, since isSpace looks at a single unit and a half of a
            // pair is not a space.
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
        // v may point into the characters that s owned. Moving a QString hands over its buffer and
        // leaves the characters where they are, so v is still valid here.
        out.view = v;
        return true;
    }

    const Function function;
    const std::vector<NodePtr> args;
};

}  // namespace

// ---- lexer --------------------------------------------------------------------

namespace {

enum class Tok { Ident, Text, Number, Op, End };

// The text is a view into the lexed text, so tokens must not outlive it.
struct Token {
    Tok kind;
    QStringView text;  // identifier or operator as written
    int slot = -1;     // literals: index into the strings or numbers
};

// What one pass over a text yields. Slots are given in order of appearance, strings and numbers
// apart, so two texts of equal shape have matching literals in the same slots. That is what lets a
// template parsed from one text serve the other.
struct Lexed {
    std::vector<Token> tokens;
    std::u16string shape;  // the text with its literals taken out
    // Wraps the buffer without copying, so the key holds only until `shape` changes or goes. It
    // suits a look-up; a key that is to be stored needs a deep copy.
    QString shapeKey() const { return QString::fromRawData(reinterpret_cast<const QChar*>(shape.data()), qsizetype(shape.size())); }
    std::vector<QString> strings;
    std::vector<double> numbers;
};

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// QChar::isSpace and isDigit, without the call for the usual characters.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (u == u' ' || (u >= u'\t' && u <= u'\r')) : c.isSpace();
}
bool isDigitChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (u >= u'0' && u <= u'9') : c.isDigit();
}

// The value of a number written as plain digits, exactly as toDouble() gives
// it; false for other forms.
bool plainWholeNumber(QStringView digits, double& out)
{
    if (digits.size() > 15)
        return false;
    std::int64_t value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        value = value * 10 + (u - u'0');
    }
    out = static_cast<double>(value);
    return true;
}
bool isIdentStartSlow(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || (c.unicode() >= 128 && c.isLetter());
}
bool isIdentCharSlow(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' || c == u'#' ||
           (c.unicode() >= 128 && c.isLetterOrNumber());
}

// The same tests for the characters below 128, from a table.
enum CharClass : unsigned char { kIdentStart = 1, kIdentChar = 2 };
// Filled from the slow tests when the program starts, so both ways agree by construction. '$', '#'
// and digits may stand inside a name but do not begin one.
struct AsciiClasses {
    unsigned char of[128] = {};
    AsciiClasses()
    {
        for (char16_t c = 0; c < 128; ++c)
            of[c] = static_cast<unsigned char>((isIdentStartSlow(QChar(c)) ? kIdentStart : 0) |
                                               (isIdentCharSlow(QChar(c)) ? kIdentChar : 0));
    }
};
const AsciiClasses kAscii;

inline bool isIdentStart(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (kAscii.of[u] & kIdentStart) != 0 : isIdentStartSlow(c);
}
inline bool isIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (kAscii.of[u] & kIdentChar) != 0 : isIdentCharSlow(c);
}

// Reads the text's literals and shape, and with kTokens splits it into
// tokens. Literals without escapes refer to the text's own characters, so the
// text must outlive them. False when refused.
template <bool kTokens>
bool lex(const QString& text, Lexed& out)
{
    // Shape pieces: 1 for a text, 2 for a number, folded letters and 3 for a name, the operator
    // and a space for an operator. `name = 'ab' and len(x) > 3` gives name 3, "= ", 1, and 3, len
    // 3, "( ", x 3, ") ", "> ", 2. These control characters are refused outside quotes, so two
    // texts share a shape only when they differ in literals, blanks and letter case.
    const char16_t* const src = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    out.tokens.clear();
    out.strings.clear();
    out.numbers.clear();
    // No character of the text gives more than two units of the shape: the
    // shape is written into a buffer of that size and cut to its length at
    // the end.
    if (kTokens && out.tokens.capacity() < static_cast<std::size_t>(n) + 1)
        out.tokens.reserve(static_cast<std::size_t>(n) + 1);
    out.shape.resize(2 * static_cast<std::size_t>(n));
    char16_t* shape = out.shape.data();
    const auto view = [&text](qsizetype from, qsizetype length) { return QStringView(text).sliced(from, length); };
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = src[i];
        if (isBlank(QChar(c))) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // Most literals hold no tilde: then the text between the quotes is
            // the value as it stands.
            qsizetype j = i + 1;
            while (j < n && src[j] != c && src[j] != u'~')
                ++j;
            QString value;
            if (j < n && src[j] == c) {
                // Copies no characters: the value lies in `text`, between the quotes.
                value = QString::fromRawData(text.constData() + i + 1, j - i - 1);
            } else {
                // Reached at the first tilde or at the end of the text. An escape shortens the
                // value, so it must be built in storage of its own, starting with the part already
                // scanned.
                value = view(i + 1, j - i - 1).toString();
                bool closed = false;
                while (j < n) {
                    const char16_t d = src[j];
                    if (d == c) {
                        closed = true;
                        break;
                    }
                    if (d == u'~') {
                        if (j + 1 >= n)
                            break;
                        // The character after a tilde is taken as it stands, except for n, t and
                        // r. 'it~'s' therefore reads as it's, the escaped quote not closing the
                        // literal, and a doubled tilde gives one.
                        const char16_t e = src[j + 1];
                        if (e == u'n')
                            value += u'\n';
                        else if (e == u't')
                            value += u'\t';
                        else if (e == u'r')
                            value += u'\r';
                        else
                            value += QChar(e);
                        j += 2;
                        continue;
                    }
                    value += QChar(d);
                    ++j;
                }
                // The text ended before the closing quote, perhaps right after a tilde.
                if (!closed)
                    return false;
            }
            if constexpr (kTokens)
                out.tokens.push_back({Tok::Text, {}, static_cast<int>(out.strings.size())});
            out.strings.push_back(std::move(value));
            *shape++ = u'\x01';
            i = j + 1;
            continue;
        }
        // A leading point needs a digit behind it. A sign is not part of the number: "-5" becomes
        // an operator and a 5, joined by Negate in the parser.
        if (isDigitChar(QChar(c)) || (c == u'.' && i + 1 < n && isDigitChar(QChar(src[i + 1])))) {
            qsizetype j = i;
            while (j < n && isDigitChar(QChar(src[j])))
                ++j;
            if (j < n && src[j] == u'.') {
                ++j;
                while (j < n && isDigitChar(QChar(src[j])))
                    ++j;
            }
            // Also refuses exponents: in "1e5" the 'e' follows the digits like the start of a
            // name.
            if (j < n && isIdentChar(QChar(src[j])))
                return false;  // "12abc"
            const QStringView written = view(i, j - i);
            double value = 0;
            if (!plainWholeNumber(written, value)) {
                bool ok = false;
                value = written.toDouble(&ok);
                if (!ok)
                    return false;
            }
            if constexpr (kTokens)
                out.tokens.push_back({Tok::Number, {}, static_cast<int>(out.numbers.size())});
            out.numbers.push_back(value);
            *shape++ = u'\x02';
            i = j;
            continue;
        }
        if (isIdentStart(QChar(c))) {
            // Names are matched ignoring case, by case folding: names that
            // fold alike must give the same shape, and only those.
            qsizetype j = i;
            // The first character has passed isIdentStart, so the loop body runs before the test.
            // Folding works on single units and writes one for one, which the size of the shape
            // buffer relies on.
            do {
                const char16_t u = src[j];
                *shape++ = u < 128 ? (u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : QChar(u).toCaseFolded().unicode();
                ++j;
            } while (j < n && isIdentChar(QChar(src[j])));
            if constexpr (kTokens)
                out.tokens.push_back({Tok::Ident, view(i, j - i)});
            *shape++ = u'\x03';
            i = j;
            continue;
        }
        qsizetype len = 0;
        const char16_t next = i + 1 < n ? src[i + 1] : 0;
        // Two-character operators are tried first, or "<=" would be read as "<" and "=".
        if ((c == '<' && (next == '>' || next == '=')) || (c == '>' && next == '='))
            len = 2;
        else if (c == '=' || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == '+' || c == '-' ||
                 c == '*' || c == '/')
            len = 1;
        else
            return false;
        if constexpr (kTokens)
            out.tokens.push_back({Tok::Op, view(i, len)});
        *shape++ = c;
        // The space written next ends the operator, so "<=" and "< =" have different shapes; the
        // parser accepts the first and not the second.
        if (len == 2)
            *shape++ = next;
        *shape++ = u' ';
        i += len;
    }
    out.shape.resize(static_cast<std::size_t>(shape - out.shape.data()));
    // The end marker is pushed last. Callers leave it out by taking tokens.size() - 1 as the end
    // of the range to parse.
    if constexpr (kTokens)
        out.tokens.push_back({Tok::End, {}});
    return true;
}

}  // namespace

// ---- parser -------------------------------------------------------------------

enum class PatternKind { Equal, PrefixLeft, PrefixPos, Like };
// Records what the shape alone tells about an index-friendly test. It names slots, not values,
// because whether a prefix test really holds depends on the literals, which the Compiled
// constructor looks at.
struct PathPattern {
    PatternKind kind;
    int column;
    int textSlot;
    int numberSlot = -1;  // left: the length; pos: the compared number
    int startSlot = -1;   // pos: the start argument, when given
};

// The parsed form of a shape, shared and const once built. plainColumn is the column when the
// whole expression is just a column name, otherwise -1.
struct Template {
    NodePtr root;
    std::vector<PathPattern> patterns;
    int plainColumn = -1;
};

namespace {

// Recursive descent over the tokens from begin to end, loosest binding first: or, and, not,
// comparison, + and -, * and /, unary minus, primary. Types are checked while the tree is built,
// so evaluation need not check them. A null result means refused, and the callers pass it up
// without trying anything else. The tokens and the resolver are held by reference and must outlive
// the parser.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, const Compiler::Resolver& resolver)
        : tokens_(tokens), pos_(begin), end_(end), resolver_(resolver)
    {
    }

    NodePtr parseAll()
    {
        NodePtr node = parseOr();
        // Tokens left over mean the text is no single expression. This is also what refuses `a = b
        // = c`, since a comparison takes one operator and stops before the second.
        if (!node || pos_ != end_)
            return nullptr;
        return node;
    }

private:
    const Token& peek() const
    {
        // A range may end before the token list does, as with one sort key among several. The
        // stand-alone end token then keeps the parser from looking into the next key.
        static const Token end{Tok::End, {}};
        return pos_ < end_ ? tokens_[pos_] : end;
    }
    bool isKeyword(const Token& t, QStringView word) const
    {
        return t.kind == Tok::Ident && t.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isOp(const Token& t, QStringView op) const { return t.kind == Tok::Op && t.text == op; }

    NodePtr parseOr()
    {
        NodePtr lhs = parseAnd();
        // Repeats instead of recursing, so a chain groups from the left: `a or b or c` is (a or b)
        // or c. The types are tested only once an operator is found, so a text or number without
        // "or" passes through unchanged.
        while (lhs && isKeyword(peek(), u"or")) {
            ++pos_;
            NodePtr rhs = parseAnd();
            if (!rhs || lhs->type != Type::Bool || rhs->type != Type::Bool)
                return nullptr;
            lhs = std::make_unique<Or>(std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    NodePtr parseAnd()
    {
        NodePtr lhs = parseNot();
        while (lhs && isKeyword(peek(), u"and")) {
            ++pos_;
            NodePtr rhs = parseNot();
            if (!rhs || lhs->type != Type::Bool || rhs->type != Type::Bool)
                return nullptr;
            lhs = std::make_unique<And>(std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    NodePtr parseNot()
    {
        if (isKeyword(peek(), u"not")) {
            ++pos_;
            // Calls itself, so `not not x` is accepted. The operand reaches over a whole
            // comparison: `not a = 'x'` negates the comparison.
            NodePtr operand = parseNot();
            if (!operand || operand->type != Type::Bool)
                return nullptr;
            return std::make_unique<Not>(std::move(operand));
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        NodePtr lhs = parseAdditive();
        if (!lhs)
            return nullptr;
        const Token& t = peek();
        bool negatedLike = false;
        // Looks one token ahead and takes "not" only when "like" follows.
        if (isKeyword(t, u"not") && pos_ + 1 < end_ && isKeyword(tokens_[pos_ + 1], u"like")) {
            negatedLike = true;
            ++pos_;
        }
        if (isKeyword(peek(), u"like")) {
            ++pos_;
            NodePtr rhs = parseAdditive();
            if (!rhs || lhs->type != Type::Text || rhs->type != Type::Text)
                return nullptr;
            return std::make_unique<Like>(std::move(lhs), std::move(rhs), negatedLike);
        }
        // An expression without a comparison is handed back as it is. This serves sort keys,
        // function arguments and the inside of brackets.
        if (t.kind != Tok::Op)
            return lhs;
        CompareOp op;
        if (t.text == u"=")
            op = CompareOp::Eq;
        else if (t.text == u"<>")
            op = CompareOp::Ne;
        else if (t.text == u"<")
            op = CompareOp::Lt;
        else if (t.text == u">")
            op = CompareOp::Gt;
        else if (t.text == u"<=")
            op = CompareOp::Le;
        else if (t.text == u">=")
            op = CompareOp::Ge;
        else
            return lhs;
        // Other operators, such as ")" or ",", have returned above without being taken; they
        // belong to the caller.
        ++pos_;
        NodePtr rhs = parseAdditive();
        // Both sides must have the same type, and truth values cannot be compared. Since a column
        // is text, `column = 5` is refused here.
        if (!rhs || lhs->type != rhs->type || lhs->type == Type::Bool)
            return nullptr;
        if (op == CompareOp::Eq || op == CompareOp::Ne) {
            // Equality is symmetric, so `'x' = column` is tried with the sides exchanged and ends
            // in the same quick node. Only the numbers are copied from the two operands, which are
            // then freed.
            const auto* col = dynamic_cast<const ColumnRef*>(lhs.get());
            const auto* lit = dynamic_cast<const TextLiteral*>(rhs.get());
            if (!col || !lit) {
                col = dynamic_cast<const ColumnRef*>(rhs.get());
                lit = dynamic_cast<const TextLiteral*>(lhs.get());
            }
            if (col && lit)
                return std::make_unique<ColumnEqualsLiteral>(col->column, lit->slot, op == CompareOp::Eq);
        }
        return std::make_unique<Compare>(op, std::move(lhs), std::move(rhs));
    }

    NodePtr parseAdditive()
    {
        NodePtr lhs = parseMultiplicative();
        while (lhs && (isOp(peek(), u"+") || isOp(peek(), u"-"))) {
            const bool plus = isOp(peek(), u"+");
            ++pos_;
            NodePtr rhs = parseMultiplicative();
            if (!rhs || lhs->type != rhs->type)
                return nullptr;
            // "+" joins two texts or adds two numbers; "-" is for numbers. Mixed sides such as 'a'
            // + 1 have been refused already, as no conversion takes place.
            if (lhs->type == Type::Text && plus)
                lhs = std::make_unique<Concat>(std::move(lhs), std::move(rhs));
            else if (lhs->type == Type::Number)
                lhs = std::make_unique<Arithmetic>(plus ? '+' : '-', std::move(lhs), std::move(rhs));
            else
                return nullptr;
        }
        return lhs;
    }

    NodePtr parseMultiplicative()
    {
        NodePtr lhs = parseUnary();
        while (lhs && (isOp(peek(), u"*") || isOp(peek(), u"/"))) {
            const char op = isOp(peek(), u"*") ? '*' : '/';
            ++pos_;
            NodePtr rhs = parseUnary();
            if (!rhs || lhs->type != Type::Number || rhs->type != Type::Number)
                return nullptr;
            lhs = std::make_unique<Arithmetic>(op, std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    NodePtr parseUnary()
    {
        if (isOp(peek(), u"-")) {
            ++pos_;
            // Calls itself, so "--2" is a minus applied twice.
            NodePtr operand = parseUnary();
            if (!operand || operand->type != Type::Number)
                return nullptr;
            return std::make_unique<Negate>(std::move(operand));
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        // A copy, since pos_ moves on before the token's text is used.
        const Token t = peek();
        switch (t.kind) {
        case Tok::Text: ++pos_; return std::make_unique<TextLiteral>(t.slot);
        case Tok::Number: ++pos_; return std::make_unique<NumberLiteral>(t.slot);
        case Tok::Op:
            if (t.text == u"(") {
                ++pos_;
                NodePtr inner = parseOr();
                if (!inner || !isOp(peek(), u")"))
                    return nullptr;
                ++pos_;
                return inner;
            }
            return nullptr;
        case Tok::Ident: {
            ++pos_;
            // Only a bracket behind it makes a name a function, so a column called "left" can
            // still be used as a plain name.
            if (isOp(peek(), u"("))
                return parseCall(t.text);
            if (isReserved(t.text))
                return nullptr;
            // Names are looked up while parsing, and the number found is stored in the tree. A
            // negative answer means there is no such column and refuses the expression. As the
            // template is reused for names that differ only in case, the resolver's answer must
            // not depend on case.
            const int column = resolver_(t.text);
            if (column < 0)
                return nullptr;
            return std::make_unique<ColumnRef>(column);
        }
        case Tok::End: break;
        }
        return nullptr;
    }

    static bool isReserved(QStringView word)
    {
        for (QStringView k : {u"and", u"or", u"not", u"like"})
            if (word.compare(k, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    NodePtr parseCall(QStringView name)
    {
        ++pos_;  // (
        std::vector<NodePtr> args;
        if (!isOp(peek(), u")")) {
            while (true) {
                // Arguments are full expressions, conditions included, which isnull can take.
                // After a comma another argument must follow, so `len(x,)` is refused by the
                // failed parse.
                NodePtr arg = parseOr();
                if (!arg)
                    return nullptr;
                args.push_back(std::move(arg));
                if (isOp(peek(), u",")) {
                    ++pos_;
                    continue;
                }
                break;
            }
        }
        if (!isOp(peek(), u")"))
            return nullptr;
        ++pos_;

        struct Signature {
            QStringView name;
            Function function;
            Type result;
            std::vector<Type> params;
            std::size_t required;
        };
        // The parameters beyond `required` are optional: pos takes two or three arguments. isnull
        // has an empty parameter list because it accepts the three types; it is handled before the
        // general check, which would refuse its argument.
        static const std::vector<Signature> signatures = {
            {u"len", Function::Len, Type::Number, {Type::Text}, 1},
            {u"pos", Function::Pos, Type::Number, {Type::Text, Type::Text, Type::Number}, 2},
            {u"left", Function::Left, Type::Text, {Type::Text, Type::Number}, 2},
            {u"right", Function::Right, Type::Text, {Type::Text, Type::Number}, 2},
            {u"mid", Function::Mid, Type::Text, {Type::Text, Type::Number, Type::Number}, 2},
            {u"upper", Function::Upper, Type::Text, {Type::Text}, 1},
            {u"lower", Function::Lower, Type::Text, {Type::Text}, 1},
            {u"trim", Function::Trim, Type::Text, {Type::Text}, 1},
            {u"lefttrim", Function::LeftTrim, Type::Text, {Type::Text}, 1},
            {u"righttrim", Function::RightTrim, Type::Text, {Type::Text}, 1},
            {u"isnull", Function::IsNull, Type::Bool, {}, 1},
        };
        for (const Signature& s : signatures) {
            if (name.compare(s.name, Qt::CaseInsensitive) != 0)
                continue;
            if (s.function == Function::IsNull) {
                if (args.size() != 1)
                    return nullptr;
                return std::make_unique<IsNull>(std::move(args[0]));
            }
            if (args.size() < s.required || args.size() > s.params.size())
                return nullptr;
            for (std::size_t i = 0; i < args.size(); ++i)
                if (args[i]->type != s.params[i])
                    return nullptr;
            return std::make_unique<Call>(s.function, s.result, std::move(args));
        }
        return nullptr;
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_;
    std::size_t end_;
    const Compiler::Resolver& resolver_;
};

// The conjuncts of the top-level "and" that an index can answer.
void collectPatterns(const Node* node, std::vector<PathPattern>& out)
{
    // For an "and" to hold, both of its sides must hold, so a test found on one side limits the
    // rows of the whole condition. A test below "or" or "not" gives no such limit, so those nodes
    // are not entered.
    if (const auto* a = dynamic_cast<const And*>(node)) {
        collectPatterns(a->lhs.get(), out);
        collectPatterns(a->rhs.get(), out);
        return;
    }
    if (const auto* e = dynamic_cast<const ColumnEqualsLiteral*>(node)) {
        // `<>` excludes a single value and leaves nothing that an index could look up.
        if (e->equal)
            out.push_back({PatternKind::Equal, e->column, e->slot});
        return;
    }
    if (const auto* l = dynamic_cast<const Like*>(node)) {
        const auto* col = dynamic_cast<const ColumnRef*>(l->text.get());
        const auto* lit = dynamic_cast<const TextLiteral*>(l->pattern.get());
        if (col && lit && !l->negated)
            out.push_back({PatternKind::Like, col->column, lit->slot});
        return;
    }
    const auto* c = dynamic_cast<const Compare*>(node);
    if (!c || c->op != CompareOp::Eq)
        return;
    // The call may stand on either side of "=", so `'ab' = left(c, 2)` is recognised like `left(c,
    // 2) = 'ab'`. Whether the length fits the text is not known from the shape.
    for (int side = 0; side < 2; ++side) {
        const Node* call = side == 0 ? c->lhs.get() : c->rhs.get();
        const Node* other = side == 0 ? c->rhs.get() : c->lhs.get();
        const auto* f = dynamic_cast<const Call*>(call);
        if (!f)
            continue;
        const auto* col = dynamic_cast<const ColumnRef*>(f->args[0].get());
        if (!col)
            continue;
        if (f->function == Function::Left) {
            const auto* n = dynamic_cast<const NumberLiteral*>(f->args[1].get());
            const auto* lit = dynamic_cast<const TextLiteral*>(other);
            if (n && lit)
                out.push_back({PatternKind::PrefixLeft, col->column, lit->slot, n->slot});
        } else if (f->function == Function::Pos) {
            const auto* lit = dynamic_cast<const TextLiteral*>(f->args[1].get());
            const auto* one = dynamic_cast<const NumberLiteral*>(other);
            const NumberLiteral* start = nullptr;
            // A start that is computed rather than written as a number cannot be judged from the
            // literals, so such a call gives no pattern.
            if (f->args.size() > 2 && !(start = dynamic_cast<const NumberLiteral*>(f->args[2].get())))
                continue;
            if (lit && one)
                out.push_back({PatternKind::PrefixPos, col->column, lit->slot, one->slot, start ? start->slot : -1});
        }
    }
}

// Parses the tokens from begin up to, but not including, end; null when refused. The patterns and
// the plain column are read from the tree before the root is moved, since `root` is empty
// afterwards.
std::shared_ptr<const Template> buildTemplate(const std::vector<Token>& tokens, std::size_t begin,
                                              std::size_t end, const Compiler::Resolver& resolver)
{
    Parser parser(tokens, begin, end, resolver);
    NodePtr root = parser.parseAll();
    if (!root)
        return nullptr;
    auto t = std::make_shared<Template>();
    if (root->type == Type::Bool)
        collectPatterns(root.get(), t->patterns);
    if (const auto* col = dynamic_cast<const ColumnRef*>(root.get()))
        t->plainColumn = col->column;
    t->root = std::move(root);
    return t;
}

bool hasWildcard(QStringView s)
{
    return s.contains(u'%') || s.contains(u'_');
}

}  // namespace

// ---- compiled expressions -------------------------------------------------------

Compiled::Compiled(QString source, std::shared_ptr<const Template> parsed, std::span<const QString> strings,
                   std::span<const double> numbers)
    : source_(std::move(source)), parsed_(std::move(parsed))
{
    // The literals may point into the characters of source_, and copying such a QString copies
    // only the pointer. source_ has to live as long as the literals, which is why it is kept here.
    for (const QString& s : strings)
        strings_.push_back(s);
    for (double d : numbers)
        numbers_.push_back(d);
    for (const PathPattern& p : parsed_->patterns) {
        const QString& lit = strings_[p.textSlot];
        switch (p.kind) {
        case PatternKind::Equal: paths_.push_back({AccessPath::Kind::Equal, p.column, lit}); break;
        case PatternKind::PrefixLeft:
            // left(c, 2) = 'ab' is a prefix test because 'ab' has two characters. With 3 it would
            // hold only for the text "ab" itself, with 1 for none. The literal must not end in
            // half a pair: left counts whole characters, while a prefix of units could cut one.
            if (!lit.isEmpty() && isWellFormed(lit) && numbers_[p.numberSlot] == double(characterCount(lit)))
                paths_.push_back({AccessPath::Kind::Prefix, p.column, lit});
            break;
        case PatternKind::PrefixPos:
            // pos(c, 'ab') = 1 says that the text begins with 'ab'. Another position, or a search
            // starting elsewhere than 1, says nothing about the beginning.
            if (!lit.isEmpty() && numbers_[p.numberSlot] == 1 && (p.startSlot < 0 || numbers_[p.startSlot] == 1))
                paths_.push_back({AccessPath::Kind::Prefix, p.column, lit});
            break;
        case PatternKind::Like: {
            // Without wildcards "like" is plain equality, which is the narrower path.
            if (!hasWildcard(lit)) {
                paths_.push_back({AccessPath::Kind::Equal, p.column, lit});
                break;
            }
            qsizetype end = lit.size();
            // 'ab%' and 'ab%%' both leave "ab". 'a%b%' leaves "a%b", which still holds a wildcard,
            // and '%' leaves nothing; neither gives a path, and the row test alone decides. The
            // same goes for 'ab_', which has no '%' to drop.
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
    // The Context is made anew for the call from pointers to the columns and this object's
    // literals. `columns` must be laid out as the resolver numbered them. For an expression that
    // is no condition the result is Null.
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

// ---- compiler and caches ------------------------------------------------------------

namespace {

// Compiled expressions by text. A look-up probes a compact array of marks
// taken from the texts' hashes, and compares texts only when the whole hashes
// agree.
class TextTable {
public:
    // `compiled` may be null: a refused text is remembered too, so that it is not lexed and parsed
    // again.
    struct Entry {
        std::size_t hash = 0;
        bool used = false;
        QString text;
        std::shared_ptr<const Compiled> compiled;
    };

    qsizetype size() const { return count_; }

    // The pointer returned is good until the next insert, which may move the entries. A found
    // entry with a null `compiled` is a known refusal, not the same as null for "not in the
    // table".
    const Entry* find(std::size_t hash, const QString& text) const
    {
        if (marks_.empty())
            return nullptr;
        const std::size_t mask = marks_.size() - 1;
        const std::uint32_t mark = markOf(hash);
        // Probes slot after slot, wrapping at the end. The loop ends because at least half of the
        // slots are free, and a free slot proves the text absent, as entries are not removed one
        // by one.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (marks_[i] == 0)
                return nullptr;
            if (marks_[i] == mark) {
                const Entry& e = entries_[i];
                if (e.hash == hash && QStringView(e.text) == QStringView(text))
                    return &e;
            }
        }
    }

    // The text must not be in the table yet.
    void insert(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        // Keeps the table at most half full, counting the new entry: with 64 slots the 33rd text
        // makes it 128. The empty table grows here too, which place() needs, since its mask is
        // made from the number of slots.
        if (static_cast<std::size_t>(count_ + 1) * 2 > marks_.size())
            grow();
        place(Entry{hash, true, text, compiled});
        ++count_;
    }

private:
    // The upper half of the hash, while the slot comes from the lower bits, so texts that meet in
    // one slot mostly differ in their marks. The lowest bit is set to keep 0 for free slots;
    // because that loses a bit, find() compares the whole hash as well.
    static std::uint32_t markOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1u; }

    void place(Entry&& entry)
    {
        const std::size_t mask = marks_.size() - 1;
        std::size_t i = entry.hash & mask;
        while (marks_[i] != 0)
            i = (i + 1) & mask;
        marks_[i] = markOf(entry.hash);
        entries_[i] = std::move(entry);
    }

    void grow()
    {
        // Doubling keeps the size a power of two, as the masks require. The slot of an entry
        // depends on the size, so the entries are placed afresh instead of being copied over.
        const std::size_t slots = std::max<std::size_t>(64, marks_.size() * 2);
        std::vector<Entry> previous(slots);
        previous.swap(entries_);
        marks_.assign(slots, 0);
        for (Entry& e : previous)
            if (e.used)
                place(std::move(e));
    }

    std::vector<std::uint32_t> marks_;  // 0: a free slot
    std::vector<Entry> entries_;        // a power of two of slots, at most half used
    qsizetype count_ = 0;
};

}  // namespace

// The state behind a Compiler. It is changed on look-ups as well, without a lock, so calls on one
// Compiler must not overlap. Evicting an entry does not harm expressions in use, which hold their
// template and are held themselves by shared pointers.
struct Compiler::Caches {
    // By text, two generations: when the young one is full it becomes the old
    // one, so the expressions in use stay while those not used for long go.
    static constexpr qsizetype kTextCapacity = 8192;
    static constexpr qsizetype kShapeCapacity = 2048;
    TextTable young, old;
    // Null templates are stored for shapes the parser refused. `sorts` likewise stores empty
    // optionals for refused sort lists.
    QHash<QString, std::shared_ptr<const Template>> shapes;
    QHash<QString, std::optional<std::vector<SortKey>>> sorts;
    Lexed scratch;  // reused, to keep its buffers

    // Many texts are built for one use (they name the current cell's
    // character) or for a few uses in a row. Such texts stay only among the
    // last few compiled; a text goes into the text cache when it comes back
    // after that, which `seen` (hashes of texts compiled before, two slots
    // per hash, overwritten when taken) tells.
    static constexpr std::size_t kRecent = 32;
    static constexpr std::size_t kSeenSlots = 1u << 14;
    std::array<TextTable::Entry, kRecent> recent;
    std::size_t nextRecent = 0;
    std::vector<std::uint32_t> seen;
    unsigned turn = 0;

    const TextTable::Entry* findRecent(std::size_t hash, const QString& text) const
    {
        // `used` guards against the blank entries of a ring that is not full yet. The hash is
        // compared first, so few texts are compared.
        for (const TextTable::Entry& r : recent)
            if (r.hash == hash && r.used && QStringView(r.text) == QStringView(text))
                return &r;
        return nullptr;
    }

    // True when the hash was noted before; notes it. When both of its slots
    // are taken one of them is overwritten, each in turn, so that two texts
    // that share a slot do not keep pushing each other out.
    bool seenBefore(std::size_t hash)
    {
        if (seen.empty())
            seen.resize(kSeenSlots);
        // Two different groups of 14 low bits choose the slots and the upper 32 bits make the
        // mark, so slot and mark are independent parts of the hash. Two texts taken for one cost
        // only an early place in the text cache, not a wrong result, as the cache compares texts.
        const std::uint32_t mark = static_cast<std::uint32_t>(hash >> 32) | 1u;
        std::uint32_t& first = seen[hash & (kSeenSlots - 1)];
        std::uint32_t& second = seen[(hash >> 14) & (kSeenSlots - 1)];
        if (first == mark || second == mark)
            return true;
        std::uint32_t& slot = first == 0 ? first : second == 0 ? second : (++turn & 1) ? first : second;
        slot = mark;
        return false;
    }

    void keep(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        // A text compiled for the first time goes into the ring of 32. If it returns after others
        // have pushed it out, its mark is found and it moves to the text cache. While it is in the
        // ring, compile() finds it there and does not get here.
        if (seenBefore(hash)) {
            insertYoung(hash, text, compiled);
            return;
        }
        recent[nextRecent] = TextTable::Entry{hash, true, text, compiled};
        nextRecent = (nextRecent + 1) % kRecent;
    }

    void insertYoung(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        if (young.size() >= kTextCapacity) {
            // The previous old generation is dropped here, so at most two times 8192 texts are
            // held. Assigning an empty table is needed because a move leaves count_ as it was, and
            // the table would still look full.
            old = std::move(young);
            young = {};
        }
        young.insert(hash, text, compiled);
    }

    // The template for the shape of the text in `scratch`; nullptr when the
    // text is refused.
    std::shared_ptr<const Template> templateFor(const QString& text, const Compiler::Resolver& resolver);
};

namespace {

// A text that owns its characters (literals will point into it).
QString owning(const QString& text)
{
    // Capacity 0 on a text that is not empty marks characters that QString does not own, which
    // could go while a Compiled still points to them, so they are copied. A text that owns its
    // characters is just shared; if the caller changes his, Qt gives him a separate copy.
    if (!text.isEmpty() && text.capacity() == 0)  // raw or static data
        return QString(text.constData(), text.size());
    return text;
}

}  // namespace

Compiler::Compiler(Resolver resolver) : resolver_(std::move(resolver)), caches_(std::make_unique<Caches>()) {}
// Defined here because destroying caches_ needs the complete type of Caches.
Compiler::~Compiler() = default;

// Needed when the resolver would answer differently than before, since cached templates hold its
// old column numbers. Expressions already handed out stay valid but keep those numbers.
void Compiler::clear()
{
    caches_ = std::make_unique<Caches>();
}

std::shared_ptr<const Template> Compiler::Caches::templateFor(const QString& text, const Compiler::Resolver& resolver)
{
    // The key is a view of the scratch buffer, good for the look-up only.
    const QString key = scratch.shapeKey();
    if (auto s = shapes.constFind(key); s != shapes.constEnd())
        return s.value();
    // A new shape: the tokens are needed to parse it.
    Lexed full;
    // Lexes into a separate object: compile() still needs the literals in `scratch` once this
    // returns. The first pass leaves tokens out because most of the gain of the shape cache lies
    // in not needing them.
    if (!lex<true>(text, full))
        return nullptr;  // cannot happen: the text lexed before
    auto parsed = buildTemplate(full.tokens, 0, full.tokens.size() - 1, resolver);
    // Emptied as a whole when full.
    if (shapes.size() >= kShapeCapacity)
        shapes.clear();
    // Copies the characters, as the next text overwrites the buffer that `key` points to.
    shapes.insert(QString(key.constData(), key.size()), parsed);
    return parsed;
}

// Looks for the text in the young generation, the old one and the ring of recent texts before
// lexing it. A new text of a known shape is only lexed, not parsed: after `c = 'x'`, the text `C =
// 'yz'` reuses the template with another literal. Null means refused, and that answer is cached as
// well.
std::shared_ptr<const Compiled> Compiler::compile(const QString& expression)
{
    Caches& c = *caches_;
    // Any seed but 0, which would make Qt take a slower hash function.
    const std::size_t hash = qHash(expression, std::size_t(0x9e3779b97f4a7c15ull));
    if (const TextTable::Entry* e = c.young.find(hash, expression))
        return e->compiled;
    if (const TextTable::Entry* e = c.old.find(hash, expression)) {
        const std::shared_ptr<const Compiled> result = e->compiled;
        const QString text = e->text;  // the old generation may go
        // Moving a text found in the old generation to the young one keeps it over the next change
        // of generations. It is not in the young one yet, as insert() demands, because the look-up
        // above failed.
        c.insertYoung(hash, text, result);
        return result;
    }
    if (const TextTable::Entry* e = c.findRecent(hash, expression))
        return e->compiled;

    std::shared_ptr<const Compiled> result;
    const QString text = owning(expression);
    Lexed& lexed = c.scratch;
    if (lex<false>(text, lexed)) {
        // `text`, not `expression`, was lexed and is stored as the source, so the literals point
        // into characters that the Compiled keeps.
        if (std::shared_ptr<const Template> parsed = c.templateFor(text, resolver_))
            result = std::make_shared<Compiled>(text, std::move(parsed), lexed.strings, lexed.numbers);
    }
    c.keep(hash, text, result);
    return result;
}

std::shared_ptr<const Compiled> Compiler::condition(const QString& text)
{
    auto compiled = compile(text);
    if (!compiled || compiled->type() != Type::Bool)
        return nullptr;
    return compiled;
}

// Reads a list like `name d, len(name)`: expressions separated by commas, each with an optional a
// or d for the direction, ascending when left out. That example gives name descending, then the
// length ascending. One refused key refuses the list. An empty text gives an empty list, which
// differs from the empty optional of a refusal.
std::optional<std::vector<SortKey>> Compiler::sortKeys(const QString& expression)
{
    Caches& c = *caches_;
    if (auto it = c.sorts.constFind(expression); it != c.sorts.constEnd())
        return it.value();

    std::optional<std::vector<SortKey>> result;
    const QString text = owning(expression);
    Lexed lexed;
    if (lex<true>(text, lexed)) {
        std::vector<SortKey> keys;
        const auto& tokens = lexed.tokens;
        const std::size_t end = tokens.size() - 1;
        bool ok = true;
        std::size_t begin = 0;
        while (ok && begin < end) {
            std::size_t stop = begin;
            int depth = 0;
            // Finds the comma that ends the key. Commas inside brackets separate arguments and are
            // skipped by way of the depth, so `left(x, 2), y` splits once.
            for (; stop < end; ++stop) {
                const Token& t = tokens[stop];
                if (t.kind != Tok::Op)
                    continue;
                if (t.text == u"(")
                    ++depth;
                else if (t.text == u")")
                    --depth;
                else if (t.text == u"," && depth == 0)
                    break;
            }
            std::size_t exprEnd = stop;
            bool descending = false;
            // The direction needs something in front of it, so a lone `d` is a column of that name
            // and `d d` is that column in descending order.
            if (stop - begin >= 2 && tokens[stop - 1].kind == Tok::Ident) {
                const QStringView d = tokens[stop - 1].text;
                if (d.compare(u"a", Qt::CaseInsensitive) == 0 || d.compare(u"d", Qt::CaseInsensitive) == 0) {
                    descending = d.compare(u"d", Qt::CaseInsensitive) == 0;
                    --exprEnd;
                }
            }
            // Two commas in a row leave an empty range, which is refused like a failed parse. A
            // condition is no sort key either.
            auto parsed = exprEnd > begin ? buildTemplate(tokens, begin, exprEnd, resolver_) : nullptr;
            if (!parsed || parsed->root->type == Type::Bool) {
                ok = false;
                break;
            }
            // The slots in the tokens count through the whole list, so a key receives the literals
            // of the full text and not just its own.
            keys.push_back({std::make_shared<Compiled>(text, parsed, lexed.strings, lexed.numbers), descending});
            begin = stop + 1;
            // stop < end means that a comma was found; with nothing behind it the loop would end
            // as if the list were complete.
            if (stop < end && begin >= end)
                ok = false;  // a trailing comma
        }
        if (ok)
            result = std::move(keys);
    }
    if (c.sorts.size() >= 512)
        c.sorts.clear();
    // Stored under the owned text, because the characters of `expression` may belong to the
    // caller. Refused lists are stored too.
    c.sorts.insert(text, result);
    return result;
}

}  // namespace pf::engine
