// Initialisation-file settings: our own reader and writer, so that writing
// one key leaves every other byte of the file as it was.
//
// The file's encoding is told by the detection rule every text read uses
// (text_encoding.h). Its content is handled as code units split into lines:
// for an 8-bit encoding one unit per byte, for UTF-16 one per 16-bit unit.
// Each line is decoded on its own for parsing; a write replaces or inserts
// only the units of one line, so comments, unknown keys, damaged lines and
// line ends survive untouched.
//
// A written value must read back: the new content is decoded by the same
// rule the next read uses. When the value in the file's encoding would make
// the file read otherwise (an ASCII file and a value whose GB18030 bytes read
// as other UTF-8 text), the other 8-bit encoding is tried. As a last resort
// a file whose every byte its reading decoded is written anew as UTF-8 with
// a byte-order mark; a file with bytes no reading could decode keeps every
// byte of its other lines, and at most gains a UTF-8 byte-order mark in
// front (see withValue).

#include "platform/services/files.h"

#include "platform/services/text_encoding.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace pf {

namespace {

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

// One line of the content as unit offsets: [start, contentEnd) is the text,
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
    QString name;        // section name or key name, trimmed
    QString value;       // key value, trimmed
    QString exactValue;  // everything after the first '=' up to the line end
};

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// The parsed settings file, read in one encoding, with what is needed to
// write it back in that encoding.
class IniDocument {
public:
    IniDocument(const QByteArray& bytes, TextEncoding encoding)
        : encoding_(encoding)
    {
        const QByteArray mark = byteOrderMark(encoding);
        const bool marked = !mark.isEmpty() && bytes.startsWith(mark);
        mark_ = marked ? mark : QByteArray();
        QByteArray body = marked ? bytes.mid(mark.size()) : bytes;
        if (isUtf16(encoding_)) {
            if (body.size() % 2 != 0) {
                tail_ = body.right(1);
                body.chop(1);
            }
            units_ = unitsOfUtf16(body);
        } else {
            units_ = QString::fromLatin1(body);
        }
        split();
    }

    QByteArray bytes() const
    {
        if (isUtf16(encoding_))
            return mark_ + utf16OfUnits(units_) + tail_;
        return mark_ + units_.toLatin1();
    }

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

    const ParsedLine* keyLine(const QString& section, const QString& key) const
    {
        const qsizetype index = findKey(section, key);
        return index < 0 ? nullptr : &lines_[index];
    }

    // Sets the key, creating it or its section as needed.
    void set(const QString& section, const QString& key, const QString& value)
    {
        const qsizetype index = findKey(section, key);
        if (index >= 0) {
            replaceValue(lines_[index].raw, value);
            return;
        }
        const QString keyLine = encode(key + u'=' + value);
        const qsizetype sectionIndex = findSection(section);
        if (sectionIndex >= 0) {
            insertAfterSectionContent(sectionIndex, keyLine);
            return;
        }
        terminateLastLine();
        units_ += encode(u'[' + section + u']') + lineEnd();
        units_ += keyLine + lineEnd();
    }

private:
    static bool sameName(const QString& a, const QString& b)
    {
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    }

    // UTF-16 code units as they stand in the file, unpaired surrogates and
    // all, so that writing them back gives the same bytes.
    QString unitsOfUtf16(const QByteArray& body) const
    {
        const bool littleEndian = encoding_ == TextEncoding::Utf16LE;
        QString units(body.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < units.size(); ++i) {
            const auto low = static_cast<unsigned char>(body[2 * i + (littleEndian ? 0 : 1)]);
            const auto high = static_cast<unsigned char>(body[2 * i + (littleEndian ? 1 : 0)]);
            units[i] = QChar(char16_t(low | (high << 8)));
        }
        return units;
    }

    QByteArray utf16OfUnits(const QString& units) const
    {
        const bool littleEndian = encoding_ == TextEncoding::Utf16LE;
        QByteArray body(units.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i].unicode();
            body[2 * i + (littleEndian ? 0 : 1)] = char(unit & 0xFF);
            body[2 * i + (littleEndian ? 1 : 0)] = char(unit >> 8);
        }
        return body;
    }

    void split()
    {
        qsizetype pos = 0;
        const qsizetype size = units_.size();
        while (pos < size) {
            RawLine raw;
            raw.start = pos;
            const qsizetype newline = units_.indexOf(u'\n', pos);
            if (newline < 0) {
                raw.contentEnd = size;
                raw.end = size;
            } else {
                raw.end = newline + 1;
                raw.contentEnd = newline;
                if (newline > pos && units_[newline - 1] == u'\r')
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
        const QString exact = decode(QStringView(units_).mid(raw.start, raw.contentEnd - raw.start));
        const QString text = trimBlanks(exact);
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
        line.exactValue = exact.mid(exact.indexOf(u'=') + 1);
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
        // so its first unit is the separator the parser found.
        qsizetype valueStart = units_.indexOf(u'=', raw.start) + 1;
        while (valueStart < raw.contentEnd && (units_[valueStart] == u' ' || units_[valueStart] == u'\t'))
            ++valueStart;
        units_.replace(valueStart, raw.contentEnd - valueStart, encode(value));
    }

    // Adds the line after the last non-blank line of the section, so that
    // blank lines separating it from the next section stay after it.
    void insertAfterSectionContent(qsizetype sectionIndex, const QString& keyLine)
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
            units_.insert(after.end, lineEnd() + keyLine + lineEnd());
        } else {
            units_.insert(after.end, keyLine + lineEnd());
        }
    }

    bool isBlankLine(const RawLine& raw) const
    {
        for (qsizetype i = raw.start; i < raw.contentEnd; ++i)
            if (units_[i] != u' ' && units_[i] != u'\t')
                return false;
        return true;
    }

    void terminateLastLine()
    {
        if (lines_.empty())
            return;
        const RawLine& last = lines_.back().raw;
        if (last.end == last.contentEnd)
            units_ += lineEnd();
    }

    QString lineEnd() const
    {
        if (sawLineEnd_)
            return crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
#ifdef Q_OS_WIN
        return QStringLiteral("\r\n");
#else
        return QStringLiteral("\n");
#endif
    }

    // Units to text and back: an 8-bit unit is one byte of the encoding.
    QString decode(QStringView units) const
    {
        if (isUtf16(encoding_))
            return units.toString();
        return decodeAs(encoding_, units.toLatin1());
    }

    QString encode(const QString& text) const
    {
        if (isUtf16(encoding_))
            return text;
        return QString::fromLatin1(encodeAs(encoding_, text));
    }

    TextEncoding encoding_;
    QByteArray mark_;  // the byte-order mark the file starts with
    QByteArray tail_;  // an odd last byte of a UTF-16 file
    QString units_;
    std::vector<ParsedLine> lines_;
    bool sawLineEnd_ = false;
    bool crlf_ = false;
};

std::optional<QByteArray> readBytes(const QString& file)
{
    return readFileBytes(file);
}

// A value is one line: line breaks inside it would split the key.
QString singleLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// The line of the key in the file as the detection rule reads it, or
// nothing when the file, the section or the key is missing.
std::optional<ParsedLine> readKeyLine(const QString& file, const QString& section, const QString& key)
{
    const std::optional<QByteArray> bytes = readBytes(file);
    if (!bytes)
        return std::nullopt;
    const IniDocument doc(*bytes, detectEncoding(*bytes));
    const ParsedLine* line = doc.keyLine(trimBlanks(section), trimBlanks(key));
    if (!line)
        return std::nullopt;
    return *line;
}

// The encodings in which a value may be written into a file read as
// `found`: its own first. A file with a byte-order mark keeps it.
std::vector<TextEncoding> writeEncodings(TextEncoding found)
{
    switch (found) {
    case TextEncoding::Ascii:
    case TextEncoding::Ansi:
        return {TextEncoding::Ansi, TextEncoding::Utf8};
    case TextEncoding::Utf8:
        return {TextEncoding::Utf8, TextEncoding::Ansi};
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return {found};
}

// Whether the key reads back as the value from the file's bytes, read as
// the next read reads them.
bool readsBack(const QByteArray& bytes, const QString& section, const QString& key, const QString& value)
{
    const IniDocument doc(bytes, detectEncoding(bytes));
    const ParsedLine* line = doc.keyLine(section, key);
    return line && line->value == trimBlanks(value);
}

QByteArray withValueIn(TextEncoding encoding, const QByteArray& bytes, const QString& section, const QString& key,
                       const QString& value)
{
    IniDocument doc(bytes, encoding);
    doc.set(section, key, value);
    return doc.bytes();
}

// The file with the key set. Every other line keeps its bytes; the value is
// written in an encoding in which the whole file still reads as before (the
// old lines as they read, the key with its new value).
//
// Where no encoding does, a file that read faithfully (every byte a
// character of its reading) is written anew, all of it, in UTF-8 with a
// byte-order mark, which decides its reading whatever it holds: the text is
// kept, not the bytes. A file with bytes its reading could not decode has no
// text that could stand for them: its bytes are kept, and the value is
// written in the first encoding in which it reads back, whatever the other
// lines then read as; failing that, a UTF-8 byte-order mark goes in front of
// the old bytes and the value is written in UTF-8.
QByteArray withValue(const QByteArray& bytes, const QString& section, const QString& key, const QString& value)
{
    const TextEncoding found = detectEncoding(bytes);
    const QString before = decodeAs(found, bytes);
    const std::vector<TextEncoding> candidates = writeEncodings(found);
    for (TextEncoding encoding : candidates) {
        if (decodeAs(encoding, bytes) != before)
            continue;  // the old lines would read otherwise in it
        const QByteArray after = withValueIn(encoding, bytes, section, key, value);
        if (decodeText(after) == decodeAs(encoding, after) && readsBack(after, section, key, value))
            return after;
    }
    const QByteArray mark = byteOrderMark(TextEncoding::Utf8Bom);
    if (undecodedBytes(found, bytes) == 0)
        return withValueIn(TextEncoding::Utf8Bom, mark + before.toUtf8(), section, key, value);
    for (TextEncoding encoding : candidates) {
        const QByteArray after = withValueIn(encoding, bytes, section, key, value);
        if (readsBack(after, section, key, value))
            return after;
    }
    return withValueIn(TextEncoding::Utf8Bom, mark + bytes, section, key, value);
}

}  // namespace

QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    const std::optional<ParsedLine> line = readKeyLine(file, section, key);
    return line ? line->value : defaultValue;
}

QString ProfileStringExact(const QString& file, const QString& section, const QString& key,
                           const QString& defaultValue)
{
    const std::optional<ParsedLine> line = readKeyLine(file, section, key);
    return line ? line->exactValue : defaultValue;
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
    const QByteArray after = withValue(bytes, trimBlanks(section), trimBlanks(key), singleLine(value));
    if (after == bytes && info.exists())
        return 1;
    return writeFileAtomically(file, after) ? 1 : -1;
}

}  // namespace pf
