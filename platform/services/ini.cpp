// Initialisation-file settings: our own reader and writer, so that writing
// one key leaves every other byte of the file as it was.
//
// The file is handled as bytes split into lines. Each line is decoded on its
// own for parsing; a write replaces or inserts only the bytes of one line,
// so comments, unknown keys, damaged lines and line ends survive untouched.

#include "platform/services/files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <vector>

namespace pf {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype kBomSize = 3;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// One line of the file as byte offsets: [start, contentEnd) is the text,
// [contentEnd, end) its line end ("\r\n", "\n" or nothing at the end).
struct RawLine {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    RawLine raw;
    LineKind kind = LineKind::Other;
    QString name;   // section name or key name, trimmed
    QString value;  // key value, trimmed
};

// The parsed settings file with what is needed to write it back.
class IniDocument {
public:
    explicit IniDocument(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
        utf8_ = isUtf8Text(bytes_);
        split();
    }

    const QByteArray& bytes() const { return bytes_; }

    // Index of the first key line in the first section of that name, or -1.
    // A later section of the same name is not read, as on Windows.
    qsizetype findKey(const QString& section, const QString& key) const
    {
        const qsizetype sectionIndex = findSection(section);
        if (sectionIndex < 0)
            return -1;
        for (qsizetype i = sectionIndex + 1; i < qsizetype(lines_.size()); ++i) {
            const ParsedLine& line = lines_[i];
            if (line.kind == LineKind::Section)
                break;
            if (line.kind == LineKind::Key && sameName(line.name, key))
                return i;
        }
        return -1;
    }

    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const qsizetype index = findKey(section, key);
        if (index < 0)
            return std::nullopt;
        return lines_[index].value;
    }

    // Sets the key, creating it or its section as needed.
    void set(const QString& section, const QString& key, const QString& value)
    {
        const qsizetype index = findKey(section, key);
        if (index >= 0) {
            replaceValue(lines_[index].raw, value);
            return;
        }
        const QByteArray keyLine = encode(key + u'=' + value);
        const qsizetype sectionIndex = findSection(section);
        if (sectionIndex >= 0) {
            insertAfterSectionContent(sectionIndex, keyLine);
            return;
        }
        QByteArray block;
        terminateLastLine();
        block += encode(u'[' + section + u']') + lineEnd();
        block += keyLine + lineEnd();
        bytes_ += block;
    }

private:
    static bool sameName(const QString& a, const QString& b)
    {
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    }

    void split()
    {
        qsizetype pos = bytes_.startsWith(kUtf8Bom) ? kBomSize : 0;
        const qsizetype size = bytes_.size();
        while (pos < size) {
            RawLine raw;
            raw.start = pos;
            const qsizetype newline = bytes_.indexOf('\n', pos);
            if (newline < 0) {
                raw.contentEnd = size;
                raw.end = size;
            } else {
                raw.end = newline + 1;
                raw.contentEnd = newline;
                if (newline > pos && bytes_[newline - 1] == '\r')
                    raw.contentEnd = newline - 1;
                if (!sawLineEnd_) {
                    sawLineEnd_ = true;
                    crlf_ = raw.contentEnd != newline;
                }
            }
            lines_.push_back(parse(raw));
            pos = raw.end;
        }
    }

    ParsedLine parse(const RawLine& raw) const
    {
        ParsedLine line;
        line.raw = raw;
        const QString text = trimBlanks(decode(bytes_.mid(raw.start, raw.contentEnd - raw.start)));
        if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
            return line;
        if (text.startsWith(u'[')) {
            const qsizetype close = text.indexOf(u']');
            if (close > 0) {
                line.kind = LineKind::Section;
                line.name = trimBlanks(text.mid(1, close - 1));
            }
            return line;
        }
        const qsizetype equals = text.indexOf(u'=');
        if (equals <= 0)
            return line;
        const QString name = trimBlanks(text.left(equals));
        if (name.isEmpty())
            return line;
        line.kind = LineKind::Key;
        line.name = name;
        line.value = trimBlanks(text.mid(equals + 1));
        return line;
    }

    qsizetype findSection(const QString& section) const
    {
        for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i)
            if (lines_[i].kind == LineKind::Section && sameName(lines_[i].name, section))
                return i;
        return -1;
    }

    // Replaces what follows "key=" (and the blanks after it) on the line.
    void replaceValue(const RawLine& raw, const QString& value)
    {
        // '=' never occurs inside a multi-byte character of UTF-8 or GB18030,
        // so its first byte is the separator the parser found.
        qsizetype valueStart = bytes_.indexOf('=', raw.start) + 1;
        while (valueStart < raw.contentEnd && (bytes_[valueStart] == ' ' || bytes_[valueStart] == '\t'))
            ++valueStart;
        bytes_.replace(valueStart, raw.contentEnd - valueStart, encode(value));
    }

    // Adds the line after the last non-blank line of the section, so that
    // blank lines separating it from the next section stay after it.
    void insertAfterSectionContent(qsizetype sectionIndex, const QByteArray& keyLine)
    {
        qsizetype last = sectionIndex;
        for (qsizetype i = sectionIndex + 1; i < qsizetype(lines_.size()); ++i) {
            if (lines_[i].kind == LineKind::Section)
                break;
            if (!isBlankLine(lines_[i].raw))
                last = i;
        }
        const RawLine& after = lines_[last].raw;
        if (after.end == after.contentEnd) {
            // The last line of the file without a line end: give it one.
            bytes_.insert(after.end, lineEnd() + keyLine + lineEnd());
        } else {
            bytes_.insert(after.end, keyLine + lineEnd());
        }
    }

    bool isBlankLine(const RawLine& raw) const
    {
        for (qsizetype i = raw.start; i < raw.contentEnd; ++i)
            if (bytes_[i] != ' ' && bytes_[i] != '\t')
                return false;
        return true;
    }

    void terminateLastLine()
    {
        if (lines_.empty())
            return;
        const RawLine& last = lines_.back().raw;
        if (last.end == last.contentEnd)
            bytes_ += lineEnd();
    }

    QByteArray lineEnd() const
    {
        if (sawLineEnd_)
            return crlf_ ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
#ifdef Q_OS_WIN
        return QByteArrayLiteral("\r\n");
#else
        return QByteArrayLiteral("\n");
#endif
    }

    QString decode(const QByteArray& bytes) const
    {
        if (utf8_)
            return QString::fromUtf8(bytes);
        return decodeAnsi(bytes);
    }

    QByteArray encode(const QString& text) const
    {
        if (utf8_)
            return text.toUtf8();
        return encodeAnsi(text);
    }

    QByteArray bytes_;
    std::vector<ParsedLine> lines_;
    bool utf8_ = false;
    bool sawLineEnd_ = false;
    bool crlf_ = false;
};

std::optional<QByteArray> readBytes(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// A value is one line: line breaks inside it would split the key.
QString singleLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

}  // namespace

QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    const std::optional<QByteArray> bytes = readBytes(file);
    if (!bytes)
        return defaultValue;
    const IniDocument doc(*bytes);
    return doc.value(trimBlanks(section), trimBlanks(key)).value_or(defaultValue);
}

long ProfileInt(const QString& file, const QString& section, const QString& key, long defaultValue)
{
    const QString text = ProfileString(file, section, key, QString());
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9')
        return defaultValue;
    // Accumulate as a negative number so that LONG_MIN fits; clamp on overflow.
    long result = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        const long digit = text[pos].unicode() - u'0';
        if (result < (LONG_MIN + digit) / 10) {
            result = LONG_MIN;
            break;
        }
        result = result * 10 - digit;
    }
    if (negative)
        return result;
    return result == LONG_MIN ? LONG_MAX : -result;
}

int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value)
{
    if (file.isEmpty() || trimBlanks(section).isEmpty() || trimBlanks(key).isEmpty())
        return -1;
    const QFileInfo info(file);
    QByteArray bytes;
    if (info.exists()) {
        if (!info.isFile())
            return -1;
        const std::optional<QByteArray> read = readBytes(file);
        if (!read)
            return -1;
        bytes = *read;
    }
    IniDocument doc(bytes);
    doc.set(trimBlanks(section), trimBlanks(key), singleLine(value));
    if (doc.bytes() == bytes && info.exists())
        return 1;
    return writeFileAtomically(file, doc.bytes()) ? 1 : -1;
}

}  // namespace pf
