// The settings writer. The input holds up to three settings to write (a
// section, a key and a value each) and then the bytes of a settings file.
// After each write the written key reads back, and of the file's lines only
// that key's line has changed, or a line for the key was inserted, together
// with a line for its section when the section is new. For a file that read
// faithfully (its bytes a clean text in the encoding it reads in) the lines
// are compared as they read, and every other key that can be read reads back
// as before. For a file with bytes that no reading decodes the lines are
// compared as bytes: every line not written keeps its bytes, whatever it now
// reads as, and a UTF-8 byte-order mark in front is all else that may change.
//
// Names are taken only where a settings file can hold them (a section name
// without "]", a key without "=" that does not begin as a section or a
// comment does, neither with a line break or surrounding blanks); values
// have no line break.

#include "fuzz_support.h"

#include "platform/services/files.h"
#include "platform/services/text_encoding.h"

#include <QFile>
#include <QStringDecoder>

#include <set>

namespace {

// What a settings reader trims from names and values; a carriage return
// that does not end a line counts too.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool hasLineBreak(const QString& text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }

bool validSection(const QString& name)
{
    return !name.isEmpty() && trimBlanks(name) == name && !hasLineBreak(name) && !name.contains(QLatin1Char(']'));
}

bool validKey(const QString& name)
{
    return !name.isEmpty() && trimBlanks(name) == name && !hasLineBreak(name) && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('#'));
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// The file's lines as text, without their line ends (carriage returns
// before a line feed count as part of the line end). The odd last byte of a
// UTF-16 file is no text: the writer keeps it at the end of the file.
QStringList linesOf(QByteArray bytes)
{
    if ((bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) && bytes.size() % 2 != 0)
        bytes.chop(1);
    QString text = pf::decodeText(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool decodesStrictly(QStringDecoder decoder, const QByteArray& bytes)
{
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// Whether the file reads as a text without an undecodable byte: ASCII, UTF-8
// after its byte-order mark, UTF-16 after its own (the writer keeps its units
// as they are), or bytes that decode cleanly in UTF-8 or in GB18030.
bool readsFaithfully(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
    if (decodesStrictly(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless), body))
        return true;
    return !bytes.startsWith(kUtf8Bom) && decodesStrictly(QStringDecoder("GB18030", QStringDecoder::Flag::Stateless), body);
}

// The file's lines as bytes, without their line ends (carriage returns
// before a line feed count as part of the line end) and without a UTF-8
// byte-order mark in front.
QList<QByteArray> rawLinesOf(QByteArray bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        bytes.remove(0, kUtf8Bom.size());
    if (bytes.isEmpty())
        return {};
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines)
        while (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Whether a line sets the key: its name before the first "=".
bool isLineOf(const QString& line, const QString& key)
{
    const QString text = trimBlanks(line);
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    return equals > 0 && sameName(trimBlanks(text.left(equals)), key);
}

bool isSectionLine(const QString& line, const QString& section)
{
    const QString text = trimBlanks(line);
    return text.startsWith(QLatin1Char('[')) && text.indexOf(QLatin1Char(']')) > 0 &&
           sameName(trimBlanks(text.mid(1, text.indexOf(QLatin1Char(']')) - 1)), section);
}

// The line's bytes, read as UTF-8 or as GB18030: the writer finds a key's
// line in one of the two.
bool rawIsLineOf(const QByteArray& line, const QString& key)
{
    return isLineOf(QString::fromUtf8(line), key) || isLineOf(pf::decodeAnsi(line), key);
}

bool rawIsSectionLine(const QByteArray& line, const QString& section)
{
    return isSectionLine(QString::fromUtf8(line), section) || isSectionLine(pf::decodeAnsi(line), section);
}

// A replaced value changes only what follows the key's "=".
bool sameUpToEquals(const QByteArray& before, const QByteArray& after)
{
    const qsizetype equals = before.indexOf('=');
    return equals >= 0 && after.left(equals + 1) == before.left(equals + 1);
}

// `after` is `before` with lines [at, at + count) inserted.
template <typename Lines>
bool insertedAt(const Lines& before, const Lines& after, qsizetype count, qsizetype& at)
{
    if (after.size() != before.size() + count)
        return false;
    at = 0;
    while (at < before.size() && before[at] == after[at])
        ++at;
    for (qsizetype i = at; i < before.size(); ++i)
        if (before[i] != after[i + count])
            return false;
    return true;
}

// The names a reader might ask for: every section and key name the file's
// lines show (a few), and the ones written.
struct Names {
    QStringList sections, keys;
};
Names namesIn(const QStringList& lines)
{
    Names names;
    for (const QString& line : lines) {
        const QString text = trimBlanks(line);
        if (text.startsWith(QLatin1Char('[')) && text.indexOf(QLatin1Char(']')) > 1) {
            const QString s = trimBlanks(text.mid(1, text.indexOf(QLatin1Char(']')) - 1));
            if (!s.isEmpty() && names.sections.size() < 8 && !names.sections.contains(s))
                names.sections << s;
        } else if (text.indexOf(QLatin1Char('=')) > 0) {
            const QString k = trimBlanks(text.left(text.indexOf(QLatin1Char('='))));
            if (!k.isEmpty() && names.keys.size() < 12 && !names.keys.contains(k))
                names.keys << k;
        }
    }
    return names;
}

const QString Missing = QStringLiteral("\x01missing");

struct Setting {
    QString section, key, value;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail(QStringLiteral("cannot write the settings file"), path);
    out.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    std::vector<Setting> settings;
    const int count = 1 + in.below(3);
    for (int i = 0; i < count; ++i) {
        Setting s{in.utf8(12), in.utf8(12), in.utf8(24)};
        if (!validSection(s.section) || !validKey(s.key) || hasLineBreak(s.value))
            return 0;
        settings.push_back(s);
    }
    const QByteArray original = in.rest();
    const QString path = fuzz::scratch().filePath(QStringLiteral("config.ini"));
    writeFile(path, original);

    for (const Setting& s : settings) {
        const QByteArray before = readFile(path);
        const bool faithful = readsFaithfully(before);
        const QStringList linesBefore = linesOf(before);
        Names names = namesIn(linesBefore);
        names.sections << s.section;
        names.keys << s.key;
        std::vector<QString> valuesBefore;
        for (const QString& section : names.sections)
            for (const QString& key : names.keys)
                valuesBefore.push_back(pf::ProfileString(path, section, key, Missing));

        const QString report = QStringLiteral("writing [%1] %2 = %3\nfile before (%4): %5")
                                   .arg(fuzz::shown(s.section), fuzz::shown(s.key), fuzz::shown(s.value),
                                        faithful ? QStringLiteral("read faithfully") : QStringLiteral("undecodable bytes"),
                                        fuzz::shownBytes(before.left(1500)));
        if (pf::SetProfileString(path, s.section, s.key, s.value) != 1)
            fuzz::fail(QStringLiteral("the write failed"), report);
        const QByteArray after = readFile(path);
        const QString details = report + QStringLiteral("\nfile after:  ") + fuzz::shownBytes(after.left(1500));

        const QString readBack = pf::ProfileString(path, s.section, s.key, Missing);
        if (readBack != trimBlanks(s.value))
            fuzz::fail(QStringLiteral("the written key reads back as ") + fuzz::shown(readBack), details);

        if (!faithful) {
            // Bytes no reading decodes: every line not written keeps its bytes.
            if (before.startsWith(kUtf8Bom) && !after.startsWith(kUtf8Bom))
                fuzz::fail(QStringLiteral("the byte-order mark was lost"), details);
            const QList<QByteArray> rawBefore = rawLinesOf(before);
            const QList<QByteArray> rawAfter = rawLinesOf(after);
            qsizetype at = 0;
            bool fine = false;
            if (rawAfter.size() == rawBefore.size()) {
                qsizetype changed = 0;
                for (qsizetype k = 0; k < rawBefore.size(); ++k) {
                    if (rawBefore[k] == rawAfter[k])
                        continue;
                    ++changed;
                    at = k;
                }
                fine = changed == 0 || (changed == 1 && rawIsLineOf(rawBefore[at], s.key) &&
                                        sameUpToEquals(rawBefore[at], rawAfter[at]));
            } else if (insertedAt(rawBefore, rawAfter, 1, at)) {
                fine = rawIsLineOf(rawAfter[at], s.key);
            } else if (insertedAt(rawBefore, rawAfter, 2, at)) {
                fine = rawIsSectionLine(rawAfter[at], s.section) && rawIsLineOf(rawAfter[at + 1], s.key);
            }
            if (!fine)
                fuzz::fail(QStringLiteral("the bytes of lines other than the key's changed"), details);
            continue;
        }

        std::size_t i = 0;
        for (const QString& section : names.sections)
            for (const QString& key : names.keys) {
                const QString& was = valuesBefore[i++];
                if (sameName(section, s.section) && sameName(key, s.key))
                    continue;
                const QString now = pf::ProfileString(path, section, key, Missing);
                if (now != was)
                    fuzz::fail(QStringLiteral("[%1] %2 read %3, now %4")
                                   .arg(fuzz::shown(section), fuzz::shown(key), fuzz::shown(was), fuzz::shown(now)),
                               details);
            }

        const QStringList linesAfter = linesOf(after);
        qsizetype at = 0;
        bool fine = false;
        if (linesAfter.size() == linesBefore.size()) {
            qsizetype changed = 0;
            for (qsizetype k = 0; k < linesBefore.size(); ++k) {
                if (linesBefore[k] == linesAfter[k])
                    continue;
                ++changed;
                at = k;
            }
            fine = changed == 0 || (changed == 1 && isLineOf(linesBefore[at], s.key) && isLineOf(linesAfter[at], s.key));
        } else if (insertedAt(linesBefore, linesAfter, 1, at)) {
            fine = isLineOf(linesAfter[at], s.key);
        } else if (insertedAt(linesBefore, linesAfter, 2, at)) {
            fine = isSectionLine(linesAfter[at], s.section) && isLineOf(linesAfter[at + 1], s.key);
        }
        if (!fine)
            fuzz::fail(QStringLiteral("lines other than the key's changed"),
                       details + QStringLiteral("\nlines before: ") + linesBefore.join(QStringLiteral(" | ")) +
                           QStringLiteral("\nlines after:  ") + linesAfter.join(QStringLiteral(" | ")));
    }
    return 0;
}
