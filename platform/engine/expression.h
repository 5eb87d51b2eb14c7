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
//
// The language's stages, each in its own file: code_points (texts as
// characters), expression_lexer, expression_parser (templates by shape),
// expression_nodes (evaluation), expression_compiled (one compiled
// expression), expression_compiler and expression_cache (what it keeps).

#include "platform/engine/code_points.h"
#include "platform/engine/expression_compiled.h"
#include "platform/engine/expression_compiler.h"
#include "platform/engine/expression_value.h"
