#pragma once
// Internal to the expression language: the tree a parsed expression is made
// of. A node has a type fixed when it is built and evaluates, for one row, to
// a truth value, a number or a text; a null operand makes the node null
// (evalBool gives Null, evalNumber and evalText return false). Nodes refer to
// columns and literals by index, so that one tree serves every expression of
// the same shape: the literals' values come with the Context.

#include "platform/engine/column.h"
#include "platform/engine/expression_value.h"

#include <QString>

#include <memory>
#include <vector>

namespace pf::engine::detail {

struct Context {
    const Column* columns;
    const QString* strings;
    const double* numbers;
};

class Node {
public:
    explicit Node(Type t) : type(t) {}
    virtual ~Node() = default;
    // A node of another type gives null.
    virtual Tri evalBool(const Context&, int) const;
    virtual bool evalNumber(const Context&, int, double&) const;
    virtual bool evalText(const Context&, int, TextValue&) const;
    const Type type;
};
using NodePtr = std::unique_ptr<Node>;

class ColumnRef final : public Node {
public:
    explicit ColumnRef(int c) : Node(Type::Text), column(c) {}
    bool evalText(const Context& ctx, int row, TextValue& out) const override;
    const int column;
};

class TextLiteral final : public Node {
public:
    explicit TextLiteral(int s) : Node(Type::Text), slot(s) {}
    bool evalText(const Context& ctx, int, TextValue& out) const override;
    const int slot;
};

class NumberLiteral final : public Node {
public:
    explicit NumberLiteral(int s) : Node(Type::Number), slot(s) {}
    bool evalNumber(const Context& ctx, int, double& out) const override;
    const int slot;
};

enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };

class Compare final : public Node {
public:
    Compare(CompareOp o, NodePtr l, NodePtr r) : Node(Type::Bool), op(o), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const CompareOp op;
    const NodePtr lhs, rhs;
};

// `column = 'text'` and `column <> 'text'`: the commonest test, without the
// general node's indirections.
class ColumnEqualsLiteral final : public Node {
public:
    ColumnEqualsLiteral(int c, int s, bool eq) : Node(Type::Bool), column(c), slot(s), equal(eq) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const int column, slot;
    const bool equal;
};

class Like final : public Node {
public:
    Like(NodePtr t, NodePtr p, bool neg) : Node(Type::Bool), text(std::move(t)), pattern(std::move(p)), negated(neg) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const NodePtr text, pattern;
    const bool negated;
};

class And final : public Node {
public:
    And(NodePtr l, NodePtr r) : Node(Type::Bool), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const NodePtr lhs, rhs;
};

class Or final : public Node {
public:
    Or(NodePtr l, NodePtr r) : Node(Type::Bool), lhs(std::move(l)), rhs(std::move(r)) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const NodePtr lhs, rhs;
};

class Not final : public Node {
public:
    explicit Not(NodePtr o) : Node(Type::Bool), operand(std::move(o)) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const NodePtr operand;
};

class IsNull final : public Node {
public:
    explicit IsNull(NodePtr o) : Node(Type::Bool), operand(std::move(o)) {}
    Tri evalBool(const Context& ctx, int row) const override;
    const NodePtr operand;
};

class Arithmetic final : public Node {
public:
    Arithmetic(char o, NodePtr l, NodePtr r) : Node(Type::Number), op(o), lhs(std::move(l)), rhs(std::move(r)) {}
    bool evalNumber(const Context& ctx, int row, double& out) const override;
    const char op;
    const NodePtr lhs, rhs;
};

class Negate final : public Node {
public:
    explicit Negate(NodePtr o) : Node(Type::Number), operand(std::move(o)) {}
    bool evalNumber(const Context& ctx, int row, double& out) const override;
    const NodePtr operand;
};

class Concat final : public Node {
public:
    Concat(NodePtr l, NodePtr r) : Node(Type::Text), lhs(std::move(l)), rhs(std::move(r)) {}
    bool evalText(const Context& ctx, int row, TextValue& out) const override;
    const NodePtr lhs, rhs;
};

enum class Function { Len, Pos, Left, Right, Mid, Upper, Lower, Trim, LeftTrim, RightTrim, IsNull };

class Call final : public Node {
public:
    Call(Function f, Type t, std::vector<NodePtr> a) : Node(t), function(f), args(std::move(a)) {}

    bool evalNumber(const Context& ctx, int row, double& out) const override;
    bool evalText(const Context& ctx, int row, TextValue& out) const override;

    const Function function;
    const std::vector<NodePtr> args;
};

}  // namespace pf::engine::detail
