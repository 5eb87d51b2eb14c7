#pragma once
// Internal to the expression language: what the compiler keeps. Compiled
// expressions by their text in two generations of a table that probes by
// hash marks (a text seen once stays only in a ring of the last few
// compiled, and goes into the table when it comes back); templates by shape,
// dropped all at once when there are too many; sort keys by their text. All
// of it is thrown away with clear(). The look-ups are the hot path of a
// cached compile, so they stay inline here.

#include "platform/engine/expression_compiler.h"
#include "platform/engine/expression_lexer.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pf::engine {

namespace detail {

// Compiled expressions by text. A look-up probes a compact array of marks
// taken from the texts' hashes, and compares texts only when the whole hashes
// agree.
class TextTable {
public:
    struct Entry {
        std::size_t hash = 0;
        bool used = false;
        QString text;
        std::shared_ptr<const Compiled> compiled;
    };

    qsizetype size() const { return count_; }

    const Entry* find(std::size_t hash, const QString& text) const
    {
        if (marks_.empty())
            return nullptr;
        const std::size_t mask = marks_.size() - 1;
        const std::uint32_t mark = markOf(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (marks_[i] == 0)
                return nullptr;
            if (marks_[i] == mark) {
                const Entry& e = entries_[i];
                if (e.hash == hash && QStringView(e.text) == QStringView(text))
                    return &e;
            }
        }
    }

    // The text must not be in the table yet.
    void insert(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        if (static_cast<std::size_t>(count_ + 1) * 2 > marks_.size())
            grow();
        place(Entry{hash, true, text, compiled});
        ++count_;
    }

private:
    static std::uint32_t markOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1u; }

    void place(Entry&& entry)
    {
        const std::size_t mask = marks_.size() - 1;
        std::size_t i = entry.hash & mask;
        while (marks_[i] != 0)
            i = (i + 1) & mask;
        marks_[i] = markOf(entry.hash);
        entries_[i] = std::move(entry);
    }

    void grow()
    {
        const std::size_t slots = std::max<std::size_t>(64, marks_.size() * 2);
        std::vector<Entry> previous(slots);
        previous.swap(entries_);
        marks_.assign(slots, 0);
        for (Entry& e : previous)
            if (e.used)
                place(std::move(e));
    }

    std::vector<std::uint32_t> marks_;  // 0: a free slot
    std::vector<Entry> entries_;        // a power of two of slots, at most half used
    qsizetype count_ = 0;
};

}  // namespace detail

struct Compiler::Caches {
    using TextTable = detail::TextTable;
    using Lexed = detail::Lexed;

    // By text, two generations: when the young one is full it becomes the old
    // one, so the expressions in use stay while those not used for long go.
    static constexpr qsizetype kTextCapacity = 8192;
    static constexpr qsizetype kShapeCapacity = 2048;
    TextTable young, old;
    QHash<QString, std::shared_ptr<const Template>> shapes;
    QHash<QString, std::optional<std::vector<SortKey>>> sorts;
    Lexed scratch;  // reused, to keep its buffers

    // Many texts are built for one use (they name the current cell's
    // character) or for a few uses in a row. Such texts stay only among the
    // last few compiled; a text goes into the text cache when it comes back
    // after that, which `seen` (hashes of texts compiled before, two slots
    // per hash, overwritten when taken) tells.
    static constexpr std::size_t kRecent = 32;
    static constexpr std::size_t kSeenSlots = 1u << 14;
    std::array<TextTable::Entry, kRecent> recent;
    std::size_t nextRecent = 0;
    std::vector<std::uint32_t> seen;
    unsigned turn = 0;

    const TextTable::Entry* findRecent(std::size_t hash, const QString& text) const
    {
        for (const TextTable::Entry& r : recent)
            if (r.hash == hash && r.used && QStringView(r.text) == QStringView(text))
                return &r;
        return nullptr;
    }

    // True when the hash was noted before; notes it. When both of its slots
    // are taken one of them is overwritten, each in turn, so that two texts
    // that share a slot do not keep pushing each other out.
    bool seenBefore(std::size_t hash)
    {
        if (seen.empty())
            seen.resize(kSeenSlots);
        const std::uint32_t mark = static_cast<std::uint32_t>(hash >> 32) | 1u;
        std::uint32_t& first = seen[hash & (kSeenSlots - 1)];
        std::uint32_t& second = seen[(hash >> 14) & (kSeenSlots - 1)];
        if (first == mark || second == mark)
            return true;
        std::uint32_t& slot = first == 0 ? first : second == 0 ? second : (++turn & 1) ? first : second;
        slot = mark;
        return false;
    }

    void keep(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        if (seenBefore(hash)) {
            insertYoung(hash, text, compiled);
            return;
        }
        recent[nextRecent] = TextTable::Entry{hash, true, text, compiled};
        nextRecent = (nextRecent + 1) % kRecent;
    }

    void insertYoung(std::size_t hash, const QString& text, const std::shared_ptr<const Compiled>& compiled)
    {
        if (young.size() >= kTextCapacity) {
            old = std::move(young);
            young = {};
        }
        young.insert(hash, text, compiled);
    }

    // The template for the shape of the text in `scratch`; nullptr when the
    // text is refused.
    std::shared_ptr<const Template> templateFor(const QString& text, const Compiler::Resolver& resolver);
};

}  // namespace pf::engine
