#pragma once
// Internal to the expression language: the lexer. It reads an expression's
// literals (quoted texts with their ~ escapes, and numbers) into lists of
// values, and its shape: the text without blanks, with each literal taken
// out and each name case-folded, so that two expressions that differ only in
// their literals have the same shape and can share one parse. On request it
// also splits the text into tokens for the parser; a literal's token refers
// to its value by index. A character that starts no token, a number run into
// a name ("12abc") or an unterminated literal refuses the text.

#include <QString>
#include <QStringView>

#include <string>
#include <vector>

namespace pf::engine::detail {

enum class Tok { Ident, Text, Number, Op, End };

struct Token {
    Tok kind;
    QStringView text;  // identifier or operator as written
    int slot = -1;     // literals: index into the strings or numbers
};

struct Lexed {
    std::vector<Token> tokens;
    std::u16string shape;  // the text with its literals taken out
    QString shapeKey() const { return QString::fromRawData(reinterpret_cast<const QChar*>(shape.data()), qsizetype(shape.size())); }
    std::vector<QString> strings;
    std::vector<double> numbers;
};

// Reads the text's literals and shape, and with kTokens splits it into
// tokens, ending with a Tok::End. Literals without escapes refer to the
// text's own characters, so the text must outlive them. False when refused.
template <bool kTokens>
bool lex(const QString& text, Lexed& out);
extern template bool lex<true>(const QString& text, Lexed& out);
extern template bool lex<false>(const QString& text, Lexed& out);

}  // namespace pf::engine::detail
