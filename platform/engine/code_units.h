#pragma once
// Internal to the expression language: stepping through the UTF-16 code units
// of a text by characters (code points). A high surrogate followed by a low
// one is one character of two units; any other unit, a lone surrogate too, is
// a character of its own. Small and on the evaluation paths, so inline.

#include <QStringView>

namespace pf::engine::detail {

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Units of the character that starts at unit i.
inline qsizetype widthAt(QStringView s, qsizetype i)
{
    return (isHighSurrogate(s[i].unicode()) && i + 1 < s.size() && isLowSurrogate(s[i + 1].unicode()))
               ? 2
               : 1;
}

// The unit offset after the first n characters (the whole text when shorter).
inline qsizetype offsetOf(QStringView s, qsizetype n)
{
    qsizetype i = 0;
    while (n > 0 && i < s.size()) {
        i += widthAt(s, i);
        --n;
    }
    return i;
}

// How many characters the first `units` units hold.
inline qsizetype charactersBefore(QStringView s, qsizetype units)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < units; i += widthAt(s, i))
        ++count;
    return count;
}

// No lone surrogate.
inline bool isWellFormed(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !isLowSurrogate(s[i + 1].unicode()))
                return false;
            ++i;
        } else if (isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace pf::engine::detail
