#pragma once
// A small list that only grows, for the literals and access paths of a
// compiled expression: its first N items are kept in place, and all of
// them move to the heap when one more comes.

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace pf::engine {

// A list that keeps its first N items in place: most expressions hold a few
// literals, and a compiled expression then needs no allocation of its own.
template <typename T, std::size_t N>
class InlineList {
public:
    void push_back(T item)
    {
        if (more_.empty() && size_ < N) {
            fixed_[size_++] = std::move(item);
            return;
        }
        if (more_.empty())
            more_.assign(std::make_move_iterator(fixed_.begin()), std::make_move_iterator(fixed_.begin() + size_));
        more_.push_back(std::move(item));
        ++size_;
    }
    const T* data() const { return more_.empty() ? fixed_.data() : more_.data(); }
    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    std::span<const T> items() const { return {data(), size_}; }

private:
    std::array<T, N> fixed_{};
    std::vector<T> more_;
    std::size_t size_ = 0;
};

}  // namespace pf::engine
