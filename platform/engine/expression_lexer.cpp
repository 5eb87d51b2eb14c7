/*
 * Makes one left-to-right pass over a text and writes three results side by side: the literal
 * values, the shape, and, when kTokens is set, the tokens. Each turn of the main loop skips a
 * blank or takes one whole literal, name or operator, so the shape and the tokens stay in step.
 * Literals are numbered in order of appearance, separately for texts and numbers. Both versions of
 * lex() number them alike, so values read by one fit a tree parsed from the tokens of the other.
 * After a refusal the output is only partly filled and must not be used.
 */
#include "platform/engine/expression_lexer.h"

#include <cstdint>

namespace pf::engine::detail {

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// QChar::isSpace and isDigit, without the call for the usual characters.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // The range from tab to carriage return takes in line feed, vertical tab and form feed, so an
    // expression may span lines.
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
        // A decimal point ends up here as well, so 1.5 takes the slow way while 42 is summed as 4,
        // then 4 * 10 + 2.
        if (u < u'0' || u > u'9')
            return false;
        value = value * 10 + (u - u'0');
    }
    out = static_cast<double>(value);
    return true;
}
bool isIdentStartSlow(QChar c)
{
    // The c.unicode() test keeps the library's letter test to characters outside the table's
    // range.
    return isAsciiLetter(c) || c == u'_' || (c.unicode() >= 128 && c.isLetter());
}
bool isIdentCharSlow(QChar c)
{
    // Digits, $ and # may continue a name but not begin one, so a#1 is one name and #1 is refused.
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' || c == u'#' ||
           (c.unicode() >= 128 && c.isLetterOrNumber());
}

// The same tests for the characters below 128, from a table.
enum CharClass : unsigned char { kIdentStart = 1, kIdentChar = 2 };
// Filled from the slow tests themselves, so a change to those rules reaches the table without a
// second edit. One byte holds both answers as bits.
struct AsciiClasses {
    unsigned char of[128] = {};
    AsciiClasses()
    {
        for (char16_t c = 0; c < 128; ++c)
            of[c] = static_cast<unsigned char>((isIdentStartSlow(QChar(c)) ? kIdentStart : 0) |
                                               (isIdentCharSlow(QChar(c)) ? kIdentChar : 0));
    }
};
// Built during static initialisation; lex() relies on running after that.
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

}  // namespace

// The shape must tell apart any two token sequences that differ in more than literal values,
// because equal shapes share one tree. Each name therefore ends in \x03, each operator in a blank,
// and literals leave \x01 or \x02. Name = 'x' becomes name \x03 = blank \x01, and a b cannot be
// taken for ab.
template <bool kTokens>
bool lex(const QString& text, Lexed& out)
{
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
    // One-unit tokens are the worst case: x gives x and its mark, + gives + and a blank. The
    // operator <= gives three units for two.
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
            // Stops at the closing quote, at the first tilde or at the end of the text; the other
            // kind of quote is ordinary content.
            while (j < n && src[j] != c && src[j] != u'~')
                ++j;
            QString value;
            if (j < n && src[j] == c) {
                value = QString::fromRawData(text.constData() + i + 1, j - i - 1);
            } else {
                // A tilde needs a real copy, since the value then differs from the written
                // characters. It starts with what was scanned so far, and the loop goes on from j.
                value = view(i + 1, j - i - 1).toString();
                bool closed = false;
                while (j < n) {
                    const char16_t d = src[j];
                    if (d == c) {
                        closed = true;
                        break;
                    }
                    if (d == u'~') {
                        // A tilde as the last character has nothing to escape; closed stays false
                        // and the text is refused.
                        if (j + 1 >= n)
                            break;
                        // Any character but n, t and r stands for itself, which is how a quote or
                        // a tilde gets into a literal: 'a~'b' gives a'b and ~~ gives one tilde.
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
                if (!closed)
                    return false;
            }
            if constexpr (kTokens)
                out.tokens.push_back({Tok::Text, {}, static_cast<int>(out.strings.size())});
            // The token above took strings.size() as its slot before this push, so the slot is the
            // index the value gets here.
            out.strings.push_back(std::move(value));
            *shape++ = u'\x01';
            i = j + 1;
            continue;
        }
        // A point begins a number only when a digit follows: .5 is a number, a lone point is
        // refused further down. A sign is never part of the number; the parser handles it.
        if (isDigitChar(QChar(c)) || (c == u'.' && i + 1 < n && isDigitChar(QChar(src[i + 1])))) {
            qsizetype j = i;
            while (j < n && isDigitChar(QChar(src[j])))
                ++j;
            if (j < n && src[j] == u'.') {
                ++j;
                while (j < n && isDigitChar(QChar(src[j])))
                    ++j;
            }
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
            do {
                // Folding goes unit by unit and gives one unit for one, which keeps the shape
                // inside its buffer.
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
        // The two-character operators are tried first, otherwise <= would be read as < and then =.
        // The blank written after each operator keeps < = and <= apart in the shape as well.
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
        if (len == 2)
            *shape++ = next;
        *shape++ = u' ';
        i += len;
    }
    // Cuts off the unused tail; shapeKey() takes its length from the vector's size, so leftover
    // units would make equal shapes differ.
    out.shape.resize(static_cast<std::size_t>(shape - out.shape.data()));
    if constexpr (kTokens)
        out.tokens.push_back({Tok::End, {}});
    return true;
}

// The template's body is visible only here, so both versions the header declares extern have to be
// instantiated in this place.
template bool lex<true>(const QString& text, Lexed& out);
template bool lex<false>(const QString& text, Lexed& out);

}  // namespace pf::engine::detail
