#pragma once
// Journeys through the real practice window on the bundled data: the
// learner's keys go to the grid's editor as real key events, the synthetic
// Enter of Space and of a candidate number arrives as a real queued key, and
// what to type for a character is worked out from the bundled code table
// itself (a base-edition row of the character and the number that row has in
// the pop-up list of the typed letters, in code order).

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QDateTime>
#include <QDir>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace journey {

// A bundled text file as the learner's system shows it: UTF-8 (with or
// without a byte-order mark) when the bytes are valid UTF-8, else GB18030.
inline QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk.decode(bytes);
}

inline QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// How the learner enters one character: letters, then Space (number 1 and
// bySpace), the digit of the candidate number, or nothing at all when the
// character itself is committed by another input method.
struct Entry {
    QString letters;
    int number = 1;
    bool bySpace = true;
    // The keys as typed; the code the closed cell shows afterwards.
    QString code() const
    {
        if (bySpace || number == 1)
            return letters;
        return letters + QString::number(number);
    }
};

// The rows of the bundled code table, in file order.
class CodeTable {
public:
    struct Row {
        QString hz;
        QString code;
        QString flag;
    };

    explicit CodeTable(const QByteArray& bytes)
    {
        const QStringList lines = decodeText(bytes).split(QLatin1Char('\n'));
        for (int i = 1; i < lines.size(); ++i) {  // the first line is the heading
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 3)
                continue;
            Row row{fields.at(0), fields.at(1), fields.at(2)};
            if (row.flag == QLatin1String("1"))
                base_.push_back(row);
        }
    }

    // The pop-up list for typed letters: base-edition rows whose code begins
    // with them, in code order (equal codes in file order).
    std::vector<Row> candidates(const QString& letters) const
    {
        std::vector<Row> list;
        for (const Row& row : base_)
            if (row.code.startsWith(letters))
                list.push_back(row);
        std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
        return list;
    }

    // Every way to reach `hz` with a candidate number 1 to 9: a base row of
    // it, a prefix of that row's code, and the place of the row in the list.
    // `shared` tells that another character has the very same code.
    struct Way {
        Entry entry;
        bool shared = false;
    };
    std::vector<Way> ways(const QString& hz) const
    {
        std::vector<Way> result;
        for (const Row& row : base_) {
            if (row.hz != hz)
                continue;
            for (int k = 1; k <= row.code.size(); ++k) {
                const QString prefix = row.code.left(k);
                if (!isLetters(prefix))
                    break;  // the learner types letters only ("^" marks are not typed)
                const std::vector<Row> list = candidates(prefix);
                for (int i = 0; i < static_cast<int>(list.size()) && i < 9; ++i) {
                    if (list[i].hz != hz || list[i].code != row.code)
                        continue;
                    const bool shared = std::count_if(list.begin(), list.end(), [&](const Row& r) {
                                            return r.code == row.code && r.hz != hz;
                                        }) > 0;
                    Way way;
                    way.entry.letters = prefix;
                    way.entry.number = i + 1;
                    way.shared = shared;
                    result.push_back(way);
                    break;
                }
            }
        }
        return result;
    }

    // The learner's choice for `hz`: by Space (the first candidate), or by a
    // digit (a candidate number from 2 on when there is one, else the digit 1).
    // Unshared codes first; shorter entries first.
    std::optional<Entry> choose(const QString& hz, bool bySpace) const
    {
        std::vector<Way> all = ways(hz);
        std::stable_sort(all.begin(), all.end(), [](const Way& a, const Way& b) {
            if (a.shared != b.shared)
                return !a.shared;
            return a.entry.letters.size() < b.entry.letters.size();
        });
        if (bySpace) {
            for (const Way& way : all)
                if (way.entry.number == 1)
                    return way.entry;
        } else {
            for (const Way& way : all)
                if (way.entry.number >= 2) {
                    Entry e = way.entry;
                    e.bySpace = false;
                    return e;
                }
            for (const Way& way : all)
                if (way.entry.number == 1) {
                    Entry e = way.entry;
                    e.bySpace = false;
                    return e;
                }
        }
        if (all.empty())
            return std::nullopt;
        Entry e = all.front().entry;
        e.bySpace = e.number == 1 && bySpace;
        return e;
    }

    // The character that the list for `letters` offers as number `number`.
    QString offered(const QString& letters, int number) const
    {
        const std::vector<Row> list = candidates(letters);
        if (number < 1 || number > static_cast<int>(list.size()))
            return {};
        return list[number - 1].hz;
    }

private:
    static bool isLetters(const QString& code)
    {
        if (code.isEmpty())
            return false;
        return std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    }
    std::vector<Row> base_;
};

// What a finished page leaves in the history record: per cell its target,
// and, for a cell closed on that page, what the entry cell and the small
// field hold.
struct CellRecord {
    QString target;
    bool closed = false;
    QString entry;  // the produced character
    QString code;   // the small field: the typed code, "" after another input method
};

struct PageRecord {
    CellRecord cells[20];
};

inline QString padCode(const QString& code)
{
    QString padded = code;
    while (padded.size() < 4)
        padded += QLatin1Char(' ');
    return padded;
}

// The six lines of one page, as the history record writes them (without
// line ends).
inline QStringList historyLines(const PageRecord& page)
{
    QStringList lines;
    for (int half = 0; half < 2; ++half) {
        QString targets, entries, codes;
        for (int k = 0; k < 10; ++k) {
            const CellRecord& c = page.cells[half * 10 + k];
            const QString target = QLatin1Char(' ') + c.target + QLatin1Char(' ');
            targets += QLatin1Char('|') + target;
            entries += QLatin1Char('|') + (c.closed ? QLatin1Char(' ') + c.entry + QLatin1Char(' ') : QStringLiteral("    "));
            QString code = c.closed ? padCode(c.code) : QString();
            if (code.isEmpty())
                code = QStringLiteral("    ");
            codes += QLatin1Char('|') + code;
        }
        lines << targets << entries << codes;
    }
    return lines;
}

inline QString clockText(long seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg((seconds / 3600) % 60, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

inline QString speedText(long cells, long seconds)
{
    return QString::number(cells * 60 / seconds) + QStringLiteral("字/分 ");
}

// The number a percentage label starts with ("12.5%", "12.50%   ..."), or
// nullopt when it does not start with one.
inline std::optional<double> leadingPercent(const QString& label)
{
    const int percent = label.indexOf(QLatin1Char('%'));
    if (percent <= 0)
        return std::nullopt;
    bool ok = false;
    const double value = label.left(percent).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

inline double rounded2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Compares a history record with the lines expected: line by line first
// (readable on failure), then byte for byte (GB18030, every line ended by
// CR LF).
inline void expectRecord(const QByteArray& actual, const QStringList& lines)
{
    QStringDecoder decoder("GB18030");
    const QStringList got = QString(decoder.decode(actual)).split(QStringLiteral("\r\n"));
    for (int i = 0; i < std::max<int>(got.size(), lines.size() + 1); ++i) {
        const QString want = i < lines.size() ? lines.at(i) : QString();
        const QString have = i < got.size() ? got.at(i) : QStringLiteral("<missing>");
        EXPECT_TRUE(have == want) << "history line " << i + 1 << ":\n  written  \"" << qPrintable(have)
                                  << "\"\n  expected \"" << qPrintable(want) << "\"";
    }
    EXPECT_EQ(actual, gb(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The history record files in a folder (names only), sorted.
inline QStringList historyFiles(const QString& folder)
{
    return QDir(folder).entryList(QStringList{QStringLiteral("*.in")}, QDir::Files, QDir::Name);
}

}  // namespace journey

// The practice window opened on a copy of the bundled data folder.
class JourneyTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.copyBundledData();
        codes_.emplace(folder.readBytes(QStringLiteral("searchf3.psr")));
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
    }

    const journey::CodeTable& codes() const { return *codes_; }

    QString bundledText(const QString& relative) const { return journey::decodeText(folder.readBytes(relative)); }

    // A second application object in the same folder, after the practice
    // window was closed as the learner closes it.
    void restart()
    {
        closeWindow();
        app.reset();
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
    }

    // Enters one character as the learner does (letters, then Space or the
    // digit; the synthetic Enter arrives by itself).
    void enter(const journey::Entry& e)
    {
        typeKeys(e.letters);
        if (e.bySpace)
            pressKey(Qt::Key_Space);
        else
            typeKeys(QString::number(e.number));
        processEvents();
    }

    // Lets the window timer tick as a second passes on the wall clock too.
    int tick(int count = 1) { return runClock(count); }

private:
    std::optional<journey::CodeTable> codes_;
};

// The journey on step 1, the text the practice window opens on.
class StepOneJourneyTest : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        text_ = journey::withoutLineBreaks(bundledText(QStringLiteral("step/st1.txt")));
    }

    // The learner's keys for the character at position `p` (from 1) of the
    // step text, the first candidate taken by Space.
    journey::Entry entryFor(long p) const
    {
        const std::optional<journey::Entry> e = codes().choose(text_.mid(p - 1, 1), true);
        EXPECT_TRUE(e.has_value());
        return e.value_or(journey::Entry{});
    }

    QString text_;  // step 1's text, without its line breaks
};
