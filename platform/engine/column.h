#pragma once
// Cell storage of one column of the grid engine: the texts of all rows in one
// buffer, so that a whole table loads without one allocation per cell and the
// expression evaluator reads cells as views.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace pf::engine {

class Column {
public:
    int size() const { return static_cast<int>(length_.size()); }
    bool isNull(int row) const { return length_[row] < 0; }
    // Only for cells that are not null.
    QStringView view(int row) const
    {
        return QStringView(text_.data() + offset_[row], length_[row]);
    }
    std::optional<QString> value(int row) const
    {
        if (isNull(row))
            return std::nullopt;
        if (length_[row] == 0)
            return QString(QLatin1String(""));  // empty, not null
        return view(row).toString();
    }

    void reserve(std::size_t rows, std::size_t characters)
    {
        offset_.reserve(rows);
        length_.reserve(rows);
        text_.reserve(characters);
    }
    void appendNull()
    {
        offset_.push_back(0);
        length_.push_back(-1);
    }
    void append(QStringView text)
    {
        offset_.push_back(static_cast<std::uint32_t>(text_.size()));
        length_.push_back(static_cast<std::int32_t>(text.size()));
        text_.insert(text_.end(), text.utf16(), text.utf16() + text.size());
    }
    void set(int row, const std::optional<QString>& value)
    {
        if (!isNull(row))
            garbage_ += static_cast<std::size_t>(length_[row]);
        if (!value) {
            offset_[row] = 0;
            length_[row] = -1;
        } else {
            offset_[row] = static_cast<std::uint32_t>(text_.size());
            length_[row] = static_cast<std::int32_t>(value->size());
            text_.insert(text_.end(), value->utf16(), value->utf16() + value->size());
        }
        if (garbage_ > 4096 && garbage_ * 2 > text_.size())
            compact();
    }
    void clear()
    {
        text_.clear();
        offset_.clear();
        length_.clear();
        garbage_ = 0;
    }

private:
    void compact()
    {
        std::vector<char16_t> packed;
        packed.reserve(text_.size() - garbage_);
        for (std::size_t row = 0; row < length_.size(); ++row) {
            if (length_[row] < 0)
                continue;
            const auto begin = text_.begin() + offset_[row];
            offset_[row] = static_cast<std::uint32_t>(packed.size());
            packed.insert(packed.end(), begin, begin + length_[row]);
        }
        text_.swap(packed);
        garbage_ = 0;
    }

    std::vector<char16_t> text_;
    std::vector<std::uint32_t> offset_;
    std::vector<std::int32_t> length_;  // -1: null
    std::size_t garbage_ = 0;           // characters no cell refers to any more
};

}  // namespace pf::engine
