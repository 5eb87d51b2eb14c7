#pragma once
// Internal to the expression language: the parser. From the lexer's tokens it
// builds an expression's template, which every expression of the same shape
// shares: the node tree, with the types checked (operands of the wrong type,
// unknown columns and functions refuse the expression), whether the whole
// expression is a plain column, and for a condition the conjuncts of its
// top-level "and" that an index may answer, as patterns over literal slots.
// Whether a pattern applies depends on the literals' values, which only the
// compiled expression knows.

#include "platform/engine/expression_compiler.h"
#include "platform/engine/expression_lexer.h"
#include "platform/engine/expression_nodes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace pf::engine {

enum class PatternKind { Equal, PrefixLeft, PrefixPos, Like };
struct PathPattern {
    PatternKind kind;
    int column;
    int textSlot;
    int numberSlot = -1;  // left: the length; pos: the compared number
    int startSlot = -1;   // pos: the start argument, when given
};

struct Template {
    detail::NodePtr root;
    std::vector<PathPattern> patterns;
    int plainColumn = -1;
};

namespace detail {

// Parses tokens[begin, end); nullptr when refused.
std::shared_ptr<const Template> buildTemplate(const std::vector<Token>& tokens, std::size_t begin,
                                              std::size_t end, const Compiler::Resolver& resolver);

}  // namespace detail

}  // namespace pf::engine
