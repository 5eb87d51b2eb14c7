#include "practice_text/review_text.h"

#include "practice_text/characters.h"

#include <QHash>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The characters not yet drawn from, by their places in the source: a
// Fenwick tree over the places (1 where the character is still there) finds
// the k-th remaining place and removes a place in O(log n).
class Remaining {
public:
    explicit Remaining(std::size_t n) : tree_(n + 1, 0), count_(static_cast<long>(n)), top_(std::bit_floor(n))
    {
        for (std::size_t i = 1; i <= n; ++i) {
            tree_[i] += 1;
            const std::size_t parent = i + lowBit(i);
            if (parent <= n)
                tree_[parent] += tree_[i];
        }
    }
    long count() const { return count_; }
    // The place (from 0) of the k-th remaining character, k from 1 to count().
    std::size_t find(long k) const
    {
        std::size_t at = 0;
        for (std::size_t step = top_; step > 0; step /= 2) {
            const std::size_t next = at + step;
            if (next < tree_.size() && tree_[next] < k) {
                at = next;
                k -= tree_[next];
            }
        }
        return at;
    }
    void remove(std::size_t place)
    {
        for (std::size_t i = place + 1; i < tree_.size(); i += lowBit(i))
            tree_[i] -= 1;
        --count_;
    }

private:
    static std::size_t lowBit(std::size_t i) { return i & (~i + 1); }

    std::vector<std::int32_t> tree_;  // tree_[i]: how many of the places (i - lowBit(i), i] are still there
    long count_;
    std::size_t top_;  // the highest power of two not above the number of places
};

}  // namespace

QString reviewText(const QString& source, const std::function<long(long)>& draw)
{
    // Each character of the source: where its units are, and the first and
    // the next place of the same character (a drawn character leaves every
    // place it has).
    struct Place {
        qsizetype offset;
        qsizetype width;
        std::int32_t first;
        std::int32_t next = -1;
    };
    struct Chain {
        std::int32_t first;
        std::int32_t last;
    };
    std::vector<Place> places;
    places.reserve(static_cast<std::size_t>(source.size()));
    QHash<char32_t, Chain> chains;
    for (qsizetype i = 0; i < source.size();) {
        const qsizetype width = text_chars::widthAt(source, i);
        // A pair stands for its code point, a unit on its own for itself.
        const char32_t key = width == 2 ? QChar::surrogateToUcs4(source[i], source[i + 1]) : source[i].unicode();
        const auto place = static_cast<std::int32_t>(places.size());
        const auto chain = chains.find(key);
        if (chain == chains.end()) {
            chains.insert(key, Chain{place, place});
            places.push_back({i, width, place});
        } else {
            places[static_cast<std::size_t>(chain->last)].next = place;
            chain->last = place;
            places.push_back({i, width, chain->first});
        }
        i += width;
    }
    const std::size_t distinct = static_cast<std::size_t>(chains.size());

    // Every distinct character is drawn once; the first four fifths are kept.
    const std::size_t keep = distinct * 4 / 5;
    QString result;
    Remaining rest(places.size());
    for (std::size_t drawn = 0; rest.count() > 0; ++drawn) {
        const long n = rest.count();
        long ran = draw(n);
        if (ran < 1 || ran > n)  // a source that answers outside 1..n
            ran = 1;
        const std::size_t picked = rest.find(ran);
        if (drawn < keep)
            result += QStringView(source).mid(places[picked].offset, places[picked].width);
        for (std::int32_t p = places[picked].first; p >= 0; p = places[static_cast<std::size_t>(p)].next)
            rest.remove(static_cast<std::size_t>(p));
    }
    return result;
}
