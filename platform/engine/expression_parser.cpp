/*
 * Turns a range of tokens into a typed tree by recursive descent, one method for each level of
 * precedence: or, and, not, comparison, + and -, * and /, sign, primary. The methods share pos_;
 * each consumes what it recognises and returns its node, or nullptr, which every caller passes up
 * so that one error refuses the whole text. Types are checked as nodes are built, so evaluation
 * can rely on them. The finished tree is then searched for conditions an index could answer, and
 * both go into the Template. It holds only column indices and literal slots, so neither tokens nor
 * text need outlive the parse.
 */
#include "platform/engine/expression_parser.h"

namespace pf::engine::detail {

namespace {

class Parser {
public:
    // Works on the tokens from begin up to but not including end, so a part of a longer list can
    // be parsed by itself. The lexer's closing Tok::End must lie outside the range, as nothing
    // consumes it. Tokens and resolver are held by reference and must last as long as the parser.
    Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, const Compiler::Resolver& resolver)
        : tokens_(tokens), pos_(begin), end_(end), resolver_(resolver)
    {
    }

    NodePtr parseAll()
    {
        NodePtr node = parseOr();
        // Leftover tokens refuse the text. That is how a = b = c fails: a comparison takes one
        // operator, and the second = stays unread.
        if (!node || pos_ != end_)
            return nullptr;
        return node;
    }

private:
    const Token& peek() const
    {
        // Past the range a shared End token is returned, so callers may look ahead without testing
        // pos_; it matches no keyword and no operator.
        static const Token end{Tok::End, {}};
        return pos_ < end_ ? tokens_[pos_] : end;
    }
    bool isKeyword(const Token& t, QStringView word) const
    {
        // Keywords reach the parser as plain names, and they are recognised only where the grammar
        // asks for them.
        return t.kind == Tok::Ident && t.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isOp(const Token& t, QStringView op) const { return t.kind == Tok::Op && t.text == op; }

    NodePtr parseOr()
    {
        NodePtr lhs = parseAnd();
        // The loop groups from the left: a or b or c becomes (a or b) or c. As parseAnd() reads
        // the operands, and binds tighter than or.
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
            // Both sides must be truth values; numbers and texts are not converted, so 1 and 2 is
            // refused.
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
            // Calls itself, so not not x is accepted. The operand takes in a whole comparison: not
            // a = 'x' means not (a = 'x').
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
        // Needs both words in a row. A not without like after it is left unread, and since no
        // caller continues with it the text is refused.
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
        // t still refers to the token seen right after the left side. If it is no operator there
        // is no comparison, and the left side is the whole result, whatever its type.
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
        ++pos_;
        NodePtr rhs = parseAdditive();
        // Number with number or text with text; truth values cannot be compared, not even with
        // each other.
        if (!rhs || lhs->type != rhs->type || lhs->type == Type::Bool)
            return nullptr;
        // Equality reads the same from both sides, so 'x' = name gets the short node too.
        // Parentheses leave no node behind, so (name) = 'x' qualifies as well. Both operand nodes
        // are dropped once the column and slot are copied.
        if (op == CompareOp::Eq || op == CompareOp::Ne) {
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
        // Grouping from the left matters for minus: 10 - 3 - 2 is (10 - 3) - 2 = 5.
        while (lhs && (isOp(peek(), u"+") || isOp(peek(), u"-"))) {
            const bool plus = isOp(peek(), u"+");
            ++pos_;
            NodePtr rhs = parseMultiplicative();
            if (!rhs || lhs->type != rhs->type)
                return nullptr;
            // Plus joins two texts or adds two numbers. Text minus text and any sum of truth
            // values are refused, and the equal-type test above has already refused 'a' + 1.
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
        // Taken below the level of + and -, so 2 + 3 * 4 adds 2 to 12.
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
            // The sign binds to the nearest operand, so -a * b is (-a) * b, and 2 - -3 is allowed.
            // A written -2 is a Negate over a literal, not a NumberLiteral, which
            // collectPatterns() therefore does not recognise as a literal.
            NodePtr operand = parseUnary();
            if (!operand || operand->type != Type::Number)
                return nullptr;
            return std::make_unique<Negate>(std::move(operand));
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        const Token t = peek();
        switch (t.kind) {
        // The token's slot goes into the node instead of the value, which is what lets one tree
        // serve other literals.
        case Tok::Text: ++pos_; return std::make_unique<TextLiteral>(t.slot);
        case Tok::Number: ++pos_; return std::make_unique<NumberLiteral>(t.slot);
        case Tok::Op:
            if (t.text == u"(") {
                ++pos_;
                // Starts again at the lowest precedence. Inside parentheses any expression is
                // allowed, and its type passes through unchanged.
                NodePtr inner = parseOr();
                if (!inner || !isOp(peek(), u")"))
                    return nullptr;
                ++pos_;
                return inner;
            }
            return nullptr;
        case Tok::Ident: {
            ++pos_;
            // A name followed by a parenthesis is a function even when a column has the same name,
            // and a blank in between makes no difference. Without the parenthesis, left can be a
            // column.
            if (isOp(peek(), u"("))
                return parseCall(t.text);
            if (isReserved(t.text))
                return nullptr;
            // The resolver gets the name as written, while trees are shared by case-folded shape,
            // so it has to answer alike for names that differ only in case. The index stays in the
            // tree and is valid only while the columns keep their places.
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
                // Each argument is a full expression. After a comma another must follow, so
                // len(a,) is refused.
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

        // One row for each function. Only trailing parameters can be optional: pos lists three and
        // requires two, so it takes two or three arguments.
        struct Signature {
            QStringView name;
            Function function;
            Type result;
            std::vector<Type> params;
            std::size_t required;
        };
        // Built at the first call and then shared by all parsers. The list of parameters for
        // isnull is empty because it takes any type; it is handled before the general checks.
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
                // Gets a node of its own, because a Call passes on its argument's null while this
                // one has to turn it into True.
                return std::make_unique<IsNull>(std::move(args[0]));
            }
            // No function takes zero arguments, so a Call always has args[0]. Evaluation and
            // collectPatterns() index the arguments without testing and depend on this check.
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
    // Each side of an and must hold for the whole to hold, so each can narrow the rows by itself.
    // Nothing is taken from below an or or a not, where a row can qualify without meeting the
    // part.
    if (const auto* a = dynamic_cast<const And*>(node)) {
        collectPatterns(a->lhs.get(), out);
        collectPatterns(a->rhs.get(), out);
        return;
    }
    if (const auto* e = dynamic_cast<const ColumnEqualsLiteral*>(node)) {
        // A <> test is skipped: it says which rows to leave out, not which to look up.
        if (e->equal)
            out.push_back({PatternKind::Equal, e->column, e->slot});
        return;
    }
    if (const auto* l = dynamic_cast<const Like*>(node)) {
        const auto* col = dynamic_cast<const ColumnRef*>(l->text.get());
        const auto* lit = dynamic_cast<const TextLiteral*>(l->pattern.get());
        // The pattern must be a literal so that it is the same for every row; a pattern built from
        // columns changes with the row.
        if (col && lit && !l->negated)
            out.push_back({PatternKind::Like, col->column, lit->slot});
        return;
    }
    const auto* c = dynamic_cast<const Compare*>(node);
    if (!c || c->op != CompareOp::Eq)
        return;
    // The call may stand on either side of =, so both orders are tried: left(name, 3) = 'abc' and
    // 'abc' = left(name, 3).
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
            // Only slots are recorded. The number's value belongs to one expression and not to the
            // shape, so whether it fits the text's length cannot be decided here and is left to
            // whoever reads the pattern with its literals.
            if (n && lit)
                out.push_back({PatternKind::PrefixLeft, col->column, lit->slot, n->slot});
        } else if (f->function == Function::Pos) {
            const auto* lit = dynamic_cast<const TextLiteral*>(f->args[1].get());
            const auto* one = dynamic_cast<const NumberLiteral*>(other);
            const NumberLiteral* start = nullptr;
            // A start that is given but is no plain literal rules the pattern out; an absent one
            // is recorded as -1. The value compared with is not looked at either, so pos(name,
            // 'ab') = 2 is recorded just like = 1.
            if (f->args.size() > 2 && !(start = dynamic_cast<const NumberLiteral*>(f->args[2].get())))
                continue;
            if (lit && one)
                out.push_back({PatternKind::PrefixPos, col->column, lit->slot, one->slot, start ? start->slot : -1});
        }
    }
}

}  // namespace

std::shared_ptr<const Template> buildTemplate(const std::vector<Token>& tokens, std::size_t begin,
                                              std::size_t end, const Compiler::Resolver& resolver)
{
    Parser parser(tokens, begin, end, resolver);
    NodePtr root = parser.parseAll();
    // Syntax errors, unknown names and wrong types all end here alike; the reason is not kept.
    if (!root)
        return nullptr;
    auto t = std::make_shared<Template>();
    // Only a condition selects rows, so other expressions keep an empty list.
    if (root->type == Type::Bool)
        collectPatterns(root.get(), t->patterns);
    // Noted for an expression that is nothing but one column, so that its value can be had without
    // walking the tree.
    if (const auto* col = dynamic_cast<const ColumnRef*>(root.get()))
        t->plainColumn = col->column;
    // Moved last, because the steps above still read the tree through root.
    t->root = std::move(root);
    return t;
}

}  // namespace pf::engine::detail
