#pragma once
// The practice text counted in characters: every position and length of the
// text, every page and every cell holds whole characters (code points), so
// that a character outside the basic plane (a surrogate pair) is one
// character, one cell, one check. The count is the grid engine's own, so a
// length here agrees with len() in a grid expression; a unit of a broken
// pair counts as one character, as there.

#include "platform/engine/expression.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace text_chars {

// Units of the character that starts at unit `i` of `text`.
inline qsizetype widthAt(QStringView text, qsizetype i)
{
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

// The unit offset after the first `n` characters; -1 when the text holds
// fewer than `n` characters.
inline qsizetype unitOffset(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (; n > 0 && i < text.size(); --n)
        i += widthAt(text, i);
    return n > 0 ? -1 : i;
}

// The length of `text` in characters.
inline long length(QStringView text)
{
    return static_cast<long>(pf::engine::characterCount(text));
}

// Up to `count` characters of `text` from character `start` (counted from
// 1), as QString::mid gives them by units: the empty text at the very end,
// and a null text past it or before the first character.
inline QString mid(const QString& text, long start, long count)
{
    if (start < 1 || count < 0)
        return QString();
    const qsizetype from = unitOffset(text, start - 1);
    if (from < 0)
        return QString();
    const qsizetype to = unitOffset(QStringView(text).mid(from), count);
    return text.mid(from, to < 0 ? text.size() - from : to);
}

// The character at `position` (from 1); the empty text (never null) where
// the text has none.
inline QString at(const QString& text, long position)
{
    const QString character = mid(text, position, 1);
    return character.isNull() ? QString("") : character;
}

// The text as a list of its characters.
inline QStringList split(QStringView text)
{
    QStringList result;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = widthAt(text, i);
        result.append(text.mid(i, width).toString());
        i += width;
    }
    return result;
}

}  // namespace text_chars
