#pragma once
// The review text: every distinct character of a source text once, in the
// order a random source draws them, and of those the first four fifths
// (rounded down). Each draw asks `draw` for a number from 1 to the count of
// characters not yet drawn from, in their order in the source (repeats
// included); a number outside that range takes the first. The character at
// that place is taken and removed from the rest wherever it occurs.
// Characters are whole code points. A source of n characters costs
// O(n log n), whatever the number of distinct characters.

#include <QString>

#include <functional>

QString reviewText(const QString& source, const std::function<long(long)>& draw);
