/*
 * Compares, counts and pattern-matches UTF-16 texts by code point without converting them.
 * compareText and textHead take their order from the same remapping of code units, weight, so a
 * change there must suit both. Counting and like matching instead step over whole characters with
 * the helpers of code_units.h.
 */
#include "platform/engine/code_points.h"

#include "platform/engine/code_units.h"

#include <algorithm>

namespace pf::engine {

using detail::charactersBefore;
using detail::widthAt;

namespace {

// Code units ordered so that comparing them unit by unit orders texts by code
// point: the surrogates go above the rest of the basic plane.
unsigned weight(char16_t c)
{
    // 0xE000 to 0xFFFF moves down to 0xD800 to 0xF7FF, and the surrogates move up to 0xF800 to
    // 0xFFFF. U+FFFD thus becomes 0xF7FD, below the lead unit 0xD840, which becomes 0xF840.
    if (c >= 0xE000)
        return c - 0x800u;
    if (c >= 0xD800)
        return c + 0x2000u;
    return c;
}

}  // namespace

qsizetype characterCount(QStringView text)
{
    const char16_t* units = text.utf16();
    if (std::none_of(units, units + text.size(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; }))
        return text.size();  // one unit a character
    return charactersBefore(text, text.size());
}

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
    const auto [ia, ib] = std::mismatch(pa, pa + n, pb);
    if (ia == pa + n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    return weight(*ia) < weight(*ib) ? -1 : 1;
}

bool likeMatch(QStringView text, QStringView pattern)
{
    qsizetype t = 0, p = 0;
    qsizetype starPattern = -1, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == u'%') {
                // Only the last % is remembered; after a mismatch it takes in one more character.
                // With "%ab" on "aab", b fails against the second a, so % swallows the first a and
                // "ab" matches.
                starPattern = ++p;
                starText = t;
                continue;
            }
            if (pc == u'_') {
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
        if (starPattern < 0)
            return false;
        starText += widthAt(text, starText);
        t = starText;
        p = starPattern;
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

}  // namespace pf::engine
