// Consistency of the bundled data folder: the code table covers every
// character the learner is asked to type, its rows have the shape the
// windows read, and the step table, the explanation list, the articles, the
// settings and the pictures fit together.

#include "platform/engine/report_file.h"
#include "platform/services/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// ZERAK_SOURCE_DIR must be a macro holding a string literal, because it is joined to "/data/" at
// compile time. The tests therefore read the data folder of the source tree, not a copy beside the
// executable.
QString dataPath(const QString& relative)
{
    return QStringLiteral(ZERAK_SOURCE_DIR "/data/") + relative;
}

// A file that cannot be read adds a non-fatal failure to the running test and yields an empty
// string, so the caller carries on. For the code table, which is built once, that message appears
// only in the test that asks for it first.
QString readBundled(const QString& relative)
{
    const auto text = pf::readTextFile(dataPath(relative));
    EXPECT_TRUE(text.has_value()) << relative.toStdString() << " is missing";
    return text.value_or(QString());
}

// The lines of a tab-separated table, line ends (LF or CR LF) removed and
// empty lines skipped; the heading line is the first one.
QStringList tableLines(const QString& relative)
{
    QStringList lines;
    // Each line is taken by value because chop() changes it.
    for (QString line : readBundled(relative).split(QLatin1Char('\n'))) {
        // The CR has to go before the emptiness check; otherwise a blank line ending in CR LF
        // would count as a line holding one character.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// The fields stand in the column order of the file, since codeTable() fills them by position. The
// last one holds the column whose heading is tmp_py.
struct CodeRow {
    QString hz, enter3, flag, bz, hzfj, pinyin;
};

// Malformed lines are kept apart from the rows, so the tests that walk the rows can rely on six
// fields, and EveryLineHasTheSixColumns reports the rest.
struct CodeTable {
    QString heading;
    std::vector<CodeRow> rows;
    QStringList badLines;  // lines without exactly six fields
};

const CodeTable& codeTable()
{
    // Built on the first call and then shared by the tests of this program; being const, it cannot
    // carry changes from one test into the next.
    static const CodeTable table = [] {
        CodeTable t;
        QStringList lines = tableLines(QStringLiteral("searchf3.psr"));
        // takeFirst() needs a non-empty list, so a missing or empty file ends here with an empty
        // table.
        if (lines.isEmpty())
            return t;
        t.heading = lines.takeFirst();
        for (const QString& line : lines) {
            // split() keeps empty fields, so a line with five tabs has six fields even when the
            // last three are blank. Blank cells are valid; only a wrong number of tabs makes a
            // line bad.
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 6) {
                t.badLines << line;
                continue;
            }
            t.rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
        }
        return t;
    }();
    return table;
}

// The set counts a character once, however many rows with flag 1 it has.
QSet<QString> baseEditionCharacters()
{
    QSet<QString> result;
    for (const CodeRow& r : codeTable().rows)
        if (r.flag == QLatin1String("1"))
            result.insert(r.hz);
    return result;
}

// A row that can describe its character on the decomposition panel.
bool usable(const CodeRow& r)
{
    // The whole hzfj is searched, so a v in the note after ";" rules the row out as well.
    return r.flag == QLatin1String("1") && !r.hzfj.isEmpty() && !r.hzfj.contains(QLatin1Char('v'));
}

// The component list that the panel lays out: the note after ";" and an
// explicit code before ":" cut off.
QString componentList(const QString& hzfj)
{
    // The note is cut first so that a colon inside it is not taken for the end of an explicit
    // code. "ab:cd;x:y" becomes "ab:cd" and then "cd", while "cd;x:y" becomes "cd". Without a ";"
    // section() returns the whole text.
    QString main = hzfj.section(QLatin1Char(';'), 0, 0);
    const int colon = main.indexOf(QLatin1Char(':'));
    return colon >= 0 ? main.mid(colon + 1) : main;
}

// The layout class of the panel's slot tables: "n<count>" for a plain list
// (7 standing for seven or more), "m<count>" for a secondary list (5 for five
// or more).
QString layoutOf(const QString& list)
{
    // Only what follows the first comma is counted for an m layout. "abc" gives n3 and nine
    // characters give n7; "a,bc" has length 4 and its comma at 1, so 4 - 1 - 1 gives m2, and "ab,"
    // gives m0.
    const int comma = list.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QStringLiteral("n%1").arg(std::min<qsizetype>(list.size(), 7));
    return QStringLiteral("m%1").arg(std::min<qsizetype>(list.size() - comma - 1, 5));
}

QString withoutLineBreaks(QString text)
{
    // CR and LF are removed one by one, not as pairs, so a stray one disappears here too. That is
    // why ArticlesBreakLinesOnlyWithCrLf looks at the raw text instead of using this function.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QStringList articleFiles()
{
    // The name filter ignores case unless QDir::CaseSensitive is given, so "x.TXT" is listed too.
    // A missing folder gives an empty list without a failure; the count check in
    // ArticlesAreTitledAndSized catches that.
    return QDir(dataPath(QStringLiteral("part"))).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

// ------------------------------------------------------------ code table

TEST(BundledCodeTable, EveryLineHasTheSixColumns)
{
    const CodeTable& t = codeTable();
    EXPECT_EQ(t.heading, QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py"));
    EXPECT_TRUE(t.badLines.isEmpty()) << "first bad line: " << t.badLines.value(0).toStdString();
    // The lower bound keeps the row-by-row tests from passing merely because there are no rows to
    // look at.
    EXPECT_GT(t.rows.size(), 500u);
}

TEST(BundledCodeTable, LoadsWholeIntoTheGridEngine)
{
    pf::DataStore store;
    const QStringList columns{QStringLiteral("hz"),   QStringLiteral("enter3"), QStringLiteral("flag"),
                              QStringLiteral("bz"),   QStringLiteral("hzfj"),   QStringLiteral("tmp_py")};
    // The engine's own reader must find as many rows as the plain parser above, so a line that one
    // of them drops or splits shows up as a different count.
    const long loaded = pf::LoadReportFile(store, dataPath(QStringLiteral("searchf3.psr")), columns);
    EXPECT_EQ(loaded, static_cast<long>(codeTable().rows.size()));
    // The practice window's view: base edition, shortest codes first, so a
    // character with a short code is found by its short code.
    ASSERT_EQ(store.SetFilter(QStringLiteral("flag = '1'")), 1);
    ASSERT_EQ(store.Filter(), 1);
    ASSERT_EQ(store.SetSort(QStringLiteral("len(enter3) A")), 1);
    ASSERT_EQ(store.Sort(), 1);
    // Find searches in the current row order, so the filter and the sort must both have been
    // applied. The first hit is then the character's shortest base edition code, here expected to
    // have two characters.
    const long row = store.Find(QStringLiteral("hz=\"明\""), 1, store.RowCount());
    ASSERT_GT(row, 0);
    EXPECT_EQ(store.GetItemString(row, u"enter3").value_or(QString()).size(), 2);
}

TEST(BundledCodeTable, CellsHaveTheFormTheWindowsExpect)
{
    // One to four lowercase letters and then at most one literal "^": "agt" and "ab^" match, "^ab"
    // and a five-letter code do not.
    static const QRegularExpression code(QStringLiteral("^[a-z]{1,4}\\^?$"));
    for (const CodeRow& r : codeTable().rows) {
        const std::string where = (r.hz + QLatin1Char(' ') + r.enter3).toStdString();
        // QString counts UTF-16 units, so a character stored as a surrogate pair would have size
        // 2. EveryCharacterToTypeHasABaseEditionCode compares the texts unit by unit and depends
        // on this.
        EXPECT_EQ(r.hz.size(), 1) << where << ": one character, one text unit";
        EXPECT_TRUE(code.match(r.enter3).hasMatch()) << where;
        EXPECT_TRUE(r.flag == QLatin1String("1") || r.flag == QLatin1String("2")) << where;
        // The panel counts components in 16-bit units: a surrogate pair
        // would take two slots.
        for (QChar c : r.hzfj)
            EXPECT_FALSE(c.isSurrogate()) << where;
        // A leading "/" is reserved for the two marked kinds of remark; a remark that starts
        // otherwise, or is empty, is left unchecked.
        if (r.bz.startsWith(QLatin1Char('/'))) {
            EXPECT_TRUE(r.bz.startsWith(QLatin1String("/1")) || r.bz.startsWith(QLatin1String("/2"))) << where;
        }
    }
}

TEST(BundledCodeTable, ExplicitCodesNameACodeOfTheSameCharacter)
{
    // The codes are collected over the entire table before anything is compared, because the
    // explicit code may belong to a later row of the same character, with either flag.
    QHash<QString, QSet<QString>> codesOf;
    // The "^" is dropped from a copy of the code, so an explicit code has to be written without
    // it: for a row with code "ab^" the decomposition names "ab".
    for (const CodeRow& r : codeTable().rows)
        codesOf[r.hz].insert(QString(r.enter3).remove(QLatin1Char('^')));
    int explicitCodes = 0;
    for (const CodeRow& r : codeTable().rows) {
        const QString main = r.hzfj.section(QLatin1Char(';'), 0, 0);
        const int colon = main.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        ++explicitCodes;
        EXPECT_TRUE(codesOf[r.hz].contains(main.left(colon)))
            << r.hz.toStdString() << " shows code " << main.left(colon).toStdString();
    }
    // Without at least one explicit code the loop would have compared nothing.
    EXPECT_GT(explicitCodes, 0);
}

TEST(BundledCodeTable, HoldsEveryKindOfRowTheWindowsTreatApart)
{
    const auto& rows = codeTable().rows;
    // Iterating a QHash yields its values, which is why the check below takes a plain int, while
    // std::map yields pairs and is read through entry.second.
    QHash<QString, int> rowsPerCharacter;
    // Only rows with flag 1 enter here, and the inner set keeps a character listed twice under one
    // code from looking like two characters sharing it.
    std::map<QString, QSet<QString>> charactersPerCode;
    for (const CodeRow& r : rows) {
        ++rowsPerCharacter[r.hz];
        if (r.flag == QLatin1String("1"))
            charactersPerCode[r.enter3].insert(r.hz);
    }
    const auto any = [&](const std::function<bool(const CodeRow&)>& test) {
        return std::any_of(rows.begin(), rows.end(), test);
    };
    // The conditions are evaluated while the array is built, then reported one by one, so a single
    // run names each missing kind. indexOf() gives -1 for an absent sign, which the order checks
    // rely on: in "ab:cd;n" the colon at 2 comes before the ";" at 5, while a row without ";"
    // compares 2 with -1 and fails.
    const struct {
        const char* feature;
        bool present;
    } cases[] = {
        {"a character with several rows",
         std::any_of(rowsPerCharacter.begin(), rowsPerCharacter.end(), [](int n) { return n >= 3; })},
        {"a code shared by several characters",
         std::any_of(charactersPerCode.begin(), charactersPerCode.end(),
                     [](const auto& entry) { return entry.second.size() >= 2; })},
        {"a remark /1", any([](const CodeRow& r) { return r.bz.startsWith(QLatin1String("/1")); })},
        {"a remark /2", any([](const CodeRow& r) { return r.bz.startsWith(QLatin1String("/2")); })},
        {"a plain remark", any([](const CodeRow& r) { return !r.bz.isEmpty() && !r.bz.startsWith(QLatin1Char('/')); })},
        {"an empty remark", any([](const CodeRow& r) { return r.bz.isEmpty(); })},
        {"an extended-edition row", any([](const CodeRow& r) { return r.flag == QLatin1String("2"); })},
        {"a code with v", any([](const CodeRow& r) { return r.enter3.contains(QLatin1Char('v')); })},
        {"a code with ^", any([](const CodeRow& r) { return r.enter3.endsWith(QLatin1Char('^')); })},
        {"a two-letter code with ^", any([](const CodeRow& r) { return r.enter3.size() == 3 && r.enter3.endsWith(QLatin1Char('^')); })},
        {"one-letter codes", any([](const CodeRow& r) { return r.enter3.size() == 1; })},
        {"four-letter codes", any([](const CodeRow& r) { return QString(r.enter3).remove(QLatin1Char('^')).size() == 4; })},
        {"the code agt", any([](const CodeRow& r) { return r.enter3 == QLatin1String("agt"); })},
        {"a decomposition with ,", any([](const CodeRow& r) { return r.hzfj.contains(QLatin1Char(',')); })},
        {"a decomposition with ;", any([](const CodeRow& r) { return r.hzfj.contains(QLatin1Char(';')); })},
        {"a decomposition with :", any([](const CodeRow& r) { return r.hzfj.contains(QLatin1Char(':')); })},
        {"an explicit code and a note", any([](const CodeRow& r) { return r.hzfj.indexOf(QLatin1Char(':')) >= 0 && r.hzfj.indexOf(QLatin1Char(':')) < r.hzfj.indexOf(QLatin1Char(';')); })},
        {"a : inside the note", any([](const CodeRow& r) { return r.hzfj.indexOf(QLatin1Char(';')) >= 0 && r.hzfj.indexOf(QLatin1Char(':')) > r.hzfj.indexOf(QLatin1Char(';')); })},
        {"a decomposition with v", any([](const CodeRow& r) { return r.flag == QLatin1String("1") && r.hzfj.contains(QLatin1Char('v')); })},
        {"an empty decomposition", any([](const CodeRow& r) { return r.flag == QLatin1String("1") && r.hzfj.isEmpty(); })},
        {"an empty pinyin", any([](const CodeRow& r) { return r.pinyin.isEmpty(); })},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.present) << "missing: " << c.feature;
}

TEST(BundledCodeTable, UsableDecompositionsCoverEveryPanelLayout)
{
    // Set of the layouts found in usable rows. n0 can only come from a row whose hzfj is not empty
    // but whose component list is, for instance one holding just a note such as ";x".
    QSet<QString> layouts;
    for (const CodeRow& r : codeTable().rows)
        if (usable(r))
            layouts.insert(layoutOf(componentList(r.hzfj)));
    for (const char* layout : {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7",
                               "m0", "m1", "m2", "m3", "m4", "m5"})
        EXPECT_TRUE(layouts.contains(QLatin1String(layout))) << "no usable row with layout " << layout;
}

TEST(BundledCodeTable, EveryBaseEditionCharacterCanBeDescribed)
{
    // One usable row is enough for a character; its other rows may be empty or contain v.
    QSet<QString> described;
    for (const CodeRow& r : codeTable().rows)
        if (usable(r))
            described.insert(r.hz);
    QString undescribed;
    // Characters that are not letters, such as punctuation and digits, may go without a
    // decomposition. Reading at(0) presumes a non-empty hz, which CellsHaveTheFormTheWindowsExpect
    // checks.
    for (const QString& hz : baseEditionCharacters())
        if (!described.contains(hz) && hz.at(0).isLetter())
            undescribed += hz;
    EXPECT_TRUE(undescribed.isEmpty()) << undescribed.toStdString();
}

// ------------------------------------------------------------ texts

TEST(BundledTexts, EveryCharacterToTypeHasABaseEditionCode)
{
    QStringList files;
    for (int n = 1; n <= 7; ++n)
        files << QStringLiteral("step/st%1.txt").arg(n);
    files << QStringLiteral("step/Keytips.txt");
    for (const QString& name : articleFiles())
        files << QStringLiteral("part/") + name;
    const QSet<QString> known = baseEditionCharacters();
    for (const QString& file : files) {
        // Only line breaks are exempt. A space or punctuation mark in a text also needs its own
        // row with flag 1, so adding an article can require new rows in the code table.
        const QString text = withoutLineBreaks(readBundled(file));
        // An empty text would pass the character check without testing anything.
        EXPECT_FALSE(text.isEmpty()) << file.toStdString();
        QString missing;
        // Each unknown character is listed once, however often it occurs in the text.
        for (QChar c : text)
            if (!known.contains(QString(c)) && !missing.contains(c))
                missing += c;
        EXPECT_TRUE(missing.isEmpty()) << file.toStdString() << ": " << missing.toStdString();
    }
}

TEST(BundledTexts, ArticlesBreakLinesOnlyWithCrLf)
{
    // The article loader removes CR LF pairs only; a lone CR or LF would
    // become a character to type.
    for (const QString& name : articleFiles()) {
        QString text = readBundled(QStringLiteral("part/") + name);
        // Once the pairs are gone, a CR or LF still present had no partner: "a\r\nb\nc" becomes
        // "ab\nc" and fails.
        text.remove(QStringLiteral("\r\n"));
        EXPECT_FALSE(text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) << name.toStdString();
    }
}

TEST(BundledTexts, ArticlesAreTitledAndSized)
{
    const QStringList names = articleFiles();
    EXPECT_GE(names.size(), 4);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const QString& n) { return n.startsWith(QStringLiteral("施氏")); }));
    for (const QString& name : names) {
        const qsizetype length = withoutLineBreaks(readBundled(QStringLiteral("part/") + name)).size();
        EXPECT_GE(length, 100) << name.toStdString();
        EXPECT_LE(length, 600) << name.toStdString();
    }
}

// ------------------------------------------------------------ step tables

TEST(BundledSteps, StepTableNamesSixDistinctStepsWithExistingExplanations)
{
    QStringList steps = tableLines(QStringLiteral("explain/explain.txt"));
    QStringList topics = tableLines(QStringLiteral("explain/sm.txt"));
    ASSERT_FALSE(steps.isEmpty());
    ASSERT_FALSE(topics.isEmpty());
    // The first line of both tables is the heading. The checks above come first because
    // removeFirst() needs a non-empty list.
    steps.removeFirst();
    topics.removeFirst();
    ASSERT_EQ(steps.size(), 6);
    EXPECT_GE(topics.size(), 7);

    QStringList names;
    bool showsPicture = false;
    for (int i = 0; i < steps.size(); ++i) {
        const QStringList f = steps[i].split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4) << steps[i].toStdString();
        // The first field has to count 1 to 6 in file order, so a reordered or skipped step fails
        // here.
        EXPECT_EQ(f[0], QString::number(i + 1));
        bool ok = false;
        const int topic = f[3].toInt(&ok);
        // The fourth field is the 1-based position of a topic in sm.txt with its heading left out.
        // toInt() clears ok for text that is not a number.
        EXPECT_TRUE(ok && topic >= 1 && topic <= topics.size()) << steps[i].toStdString();
        showsPicture = showsPicture || topic == 6;
        names << f[1];
    }
    EXPECT_TRUE(showsPicture) << "no step shows the explanation with the picture";
    // Steps are found by a begins-with search of their name.
    for (const QString& a : names) {
        for (const QString& b : names) {
            // The addresses are compared, not the texts. Two steps with the same name are then
            // still checked against each other and fail, since a text begins with itself;
            // comparing texts would skip them. The double loop tries both directions, so "ab" and
            // "abc" fail in either order.
            if (&a != &b) {
                EXPECT_FALSE(b.startsWith(a)) << a.toStdString() << " / " << b.toStdString();
            }
        }
    }

    for (const QString& line : topics) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        EXPECT_FALSE(f[1].isEmpty());
    }
    // This looks for a backslash followed by the letter n, not a line end, which would already
    // have split the table line. The window's open() turns the two characters into a line break.
    EXPECT_TRUE(std::any_of(topics.begin(), topics.end(),
                            [](const QString& l) { return l.contains(QStringLiteral("\\n")); }));
}

// ------------------------------------------------------------ settings, pictures

TEST(BundledSettings, SavedStateNamesAnExistingStepAndArticle)
{
    const QString ini = dataPath(QStringLiteral("config.ini"));
    for (const char* key : {"HintShow", "Enabled", "Administrator"}) {
        // The fallback "null" is neither "true" nor "false", so a missing key fails just like a
        // wrong value.
        const QString value = pf::ProfileString(ini, QStringLiteral("Save"), QLatin1String(key), QStringLiteral("null"));
        EXPECT_TRUE(value == QLatin1String("true") || value == QLatin1String("false")) << key;
    }
    const long part = pf::ProfileInt(ini, QStringLiteral("Save"), QStringLiteral("Part"), -1);
    EXPECT_GE(part, 1);
    // The upper bound matches the six steps required by
    // StepTableNamesSixDistinctStepsWithExistingExplanations and has to change with them.
    EXPECT_LE(part, 6);
    const QString essay = pf::ProfileString(ini, QStringLiteral("Save"), QStringLiteral("Essay"), QStringLiteral("null"));
    // An empty name passes, but a missing key reads as "null" and fails unless an article has that
    // name. The comparison is case-sensitive, stricter than the search in the window's open().
    EXPECT_TRUE(essay.isEmpty() || articleFiles().contains(essay)) << essay.toStdString();
    // The keys must exist with empty values, which makes the window's open() leave the fonts of
    // its cells alone.
    for (const char* key : {"FontFace", "FontSize", "FontSize2"})
        EXPECT_EQ(pf::ProfileString(ini, QStringLiteral("UI"), QLatin1String(key), QStringLiteral("null")), QString()) << key;
}

TEST(BundledPictures, EveryPictureOfTheWindowLoads)
{
    for (const char* name : {"logo.png", "logo.ico", "wechat_qr.png", "pre.png", "next.png", "sj.png",
                             "sd.png", "zq.png", "jd.png", "jwb.png", "mask.jpg"}) {
        const QString path = dataPath(QStringLiteral("assets/")) + QLatin1String(name);
        EXPECT_TRUE(QFileInfo::exists(path)) << name;
        // Existence is checked separately so that a missing file can be told from one Qt cannot
        // decode. Some formats, such as ICO and JPEG, are read through Qt's image plugins, so an
        // absent plugin fails here too.
        EXPECT_FALSE(QImage(path).isNull()) << name;
    }
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("history"))).isDir());
}

}  // namespace
