#pragma once
// What the fuzz targets share: reading a fuzzer's bytes as choices, texts
// shown readably in a report, and the one way a target reports a broken
// contract (a message on stderr, then abort, which libFuzzer records as a
// crash and keeps the input that caused it).

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>
#include <algorithm>

namespace fuzz {

// The fuzzer's bytes read front to back; past the end every read gives 0,
// so any input is a complete program.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return size_ - pos_; }

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A number from 0 to n - 1 (n >= 1).
    int below(int n) { return n <= 1 ? 0 : byte() % n; }
    bool chance(int oneIn) { return below(oneIn) == 0; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }
    // Up to `maxBytes` bytes, their count taken from the input first.
    QByteArray bytes(int maxBytes)
    {
        const std::size_t n = std::min<std::size_t>(below(maxBytes + 1), left());
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(n));
        pos_ += n;
        return out;
    }
    QString utf8(int maxBytes) { return QString::fromUtf8(bytes(maxBytes)); }
    QByteArray rest()
    {
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(left()));
        pos_ = size_;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A text as a report shows it: quoted, with control characters, surrogates
// and non-ASCII characters as \u escapes.
inline QString shown(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'"' && u != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
    }
    return out + u'"';
}
inline QString shown(const std::optional<QString>& value)
{
    return value ? shown(*value) : QStringLiteral("null");
}
inline QString shownBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The characters of a text as the program counts them: a surrogate pair is
// one character, and so is each unit of a broken pair.
inline std::vector<char32_t> characters(QStringView text)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}
// The first n characters of a text (all of it when it has fewer).
inline QString leftCharacters(const QString& text, qsizetype n)
{
    QString out;
    for (char32_t c : characters(text)) {
        if (n-- <= 0)
            break;
        if (c > 0xFFFF)
            out += QString::fromUcs4(&c, 1);
        else
            out += QChar(static_cast<char16_t>(c));
    }
    return out;
}
// Code point order.
inline bool before(const QString& a, const QString& b)
{
    const std::vector<char32_t> x = characters(a), y = characters(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

// Reports a broken contract and stops the run.
[[noreturn]] inline void fail(const QString& what, const QString& details = {})
{
    std::fprintf(stderr, "\n==== fuzz mismatch: %s\n%s\n", qPrintable(what), qPrintable(details));
    std::fflush(stderr);
    std::abort();
}

// A folder for the files a target writes, removed when the run ends.
inline const QDir& scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zerak-fuzz-XXXXXX"));
    static const QDir folder(dir.path());
    if (!dir.isValid())
        fail(QStringLiteral("no scratch folder"), QDir::tempPath());
    return folder;
}

}  // namespace fuzz
