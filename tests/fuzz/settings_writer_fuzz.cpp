// The settings writer. The input holds up to three settings to write (a
// section, a key and a value each) and then the bytes of a settings file.
// After each write: the written key reads back; of the file's lines only
// that key's line has changed, or a line for the key was inserted, together
// with a line for its section when the section is new; and every other key
// that can be read reads back as before.
//
// Names are taken only where a settings file can hold them (a section name
// without "]", a key without "=" that does not begin as a section or a
// comment does, neither with a line break or surrounding blanks); values
// have no line break.

#include "fuzz_support.h"

#include "platform/services/files.h"

#include <QFile>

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

// `after` is `before` with lines [at, at + count) inserted.
bool insertedAt(const QStringList& before, const QStringList& after, qsizetype count, qsizetype& at)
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
        const QStringList linesBefore = linesOf(before);
        Names names = namesIn(linesBefore);
        names.sections << s.section;
        names.keys << s.key;
        std::vector<QString> valuesBefore;
        for (const QString& section : names.sections)
            for (const QString& key : names.keys)
                valuesBefore.push_back(pf::ProfileString(path, section, key, Missing));

        const QString report = QStringLiteral("writing [%1] %2 = %3\nfile before: %4")
                                   .arg(fuzz::shown(s.section), fuzz::shown(s.key), fuzz::shown(s.value),
                                        fuzz::shownBytes(before.left(1500)));
        if (pf::SetProfileString(path, s.section, s.key, s.value) != 1)
            fuzz::fail(QStringLiteral("the write failed"), report);
        const QByteArray after = readFile(path);
        const QString details = report + QStringLiteral("\nfile after:  ") + fuzz::shownBytes(after.left(1500));

        const QString readBack = pf::ProfileString(path, s.section, s.key, Missing);
        if (readBack != trimBlanks(s.value))
            fuzz::fail(QStringLiteral("the written key reads back as ") + fuzz::shown(readBack), details);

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
