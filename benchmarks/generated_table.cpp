/*
 * Generates a random code table from one seeded generator, writes it to a temporary file and
 * derives from the same rows the prefixes and characters to search for. The first call of
 * generatedTable() does all of this and later calls return the same object. The draws share one
 * generator, so adding, removing or reordering one changes everything after it.
 */
#include "benchmarks/generated_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace bench {

namespace {

QString randomCode(std::mt19937& rng)
{
    // Letter frequencies skewed like a real code table's: some letters begin
    // many codes, v is rare.
    static const char letters[] = "aaabbccddeeffgghhiijjkkllmmnnooppqqrrssttuuwwxxyyzzv";
    // sizeof counts the closing zero byte, so the last usable index is sizeof - 2; here 51 of 52
    // letters.
    std::uniform_int_distribution<int> letter(0, sizeof(letters) - 2);
    // The weights add up to 100 and yield 0 to 3; with 1 added, 10% of the codes have one letter
    // and 35% have four.
    std::discrete_distribution<int> length({10, 25, 30, 35});
    QString code;
    for (int n = length(rng) + 1; n > 0; --n)
        code += QChar(letters[letter(rng)]);
    return code;
}

}  // namespace

const QStringList& codeColumns()
{
    static const QStringList columns = {"hz", "enter3", "flag", "bz", "hzfj", "tmp_py"};
    return columns;
}

QString tableText(const std::vector<CodeRow>& rows)
{
    QString text = codeColumns().join('\t') + "\r\n";
    // The values must follow the order of codeColumns() and contain no tab or line break.
    for (const CodeRow& r : rows)
        text += QStringList{r.hz, r.enter3, r.flag, r.bz, r.hzfj, r.py}.join('\t') + "\r\n";
    return text;
}

const GeneratedTable& generatedTable()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    static GeneratedTable* t = [] {
        auto* t = new GeneratedTable;
        std::mt19937 rng(20240611);
        std::uniform_int_distribution<int> character(0, 9999);
        std::uniform_int_distribution<int> percent(0, 99);
        for (int i = 0; i < kRows; ++i) {
            CodeRow r;
            // 30,000 rows draw from 10,000 characters, so a character has three rows on average.
            r.hz = QString(QChar(char16_t(0x4E00 + character(rng))));
            r.enter3 = randomCode(rng);
            r.flag = percent(rng) < 90 ? "1" : "2";
            const int b = percent(rng);
            // Of 100 draws, 20 give "/1", 15 "/2", 15 a longer text beginning with "/1", and 50
            // nothing.
            r.bz = b < 20 ? "/1" : b < 35 ? "/2" : b < 50 ? QString::fromUtf8("/1常用") : "";
            const int f = percent(rng);
            // 80% get three characters and a comma and 10% a text with "v", which the
            // preferred-row searches reject; the rest stay empty.
            if (f < 80) {
                for (int k = 0; k < 3; ++k)
                    r.hzfj += QChar(char16_t(0x4E00 + character(rng)));
                r.hzfj += ",";
            } else if (f < 90) {
                r.hzfj = "v" + QString(QChar(char16_t(0x4E00 + character(rng))));
            }
            if (percent(rng) < 85)
                r.py = randomCode(rng) + "ng";
            t->rows.push_back(r);
        }
        t->path = dir->filePath("searchf3.psr");
        QFile f(t->path);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the table file");
        f.write(tableText(t->rows).toUtf8());
        f.close();

        std::set<QString> seen[4];
        std::set<QString> chars;
        for (const CodeRow& r : t->rows) {
            // Codes containing v are left out. "abcd" adds "a", "ab" and "abc"; "ab" adds nothing
            // for length 3.
            for (int n = 1; n <= 3; ++n)
                if (r.enter3.size() >= n && !r.enter3.contains('v'))
                    seen[n].insert(r.enter3.left(n));
            chars.insert(r.hz);
        }
        for (int n = 1; n <= 3; ++n) {
            // The set removes duplicates and gives a sorted start, so the shuffle depends on the
            // generator alone. At most 64 prefixes of a length remain.
            std::vector<QString> all(seen[n].begin(), seen[n].end());
            std::shuffle(all.begin(), all.end(), rng);
            all.resize(std::min<std::size_t>(all.size(), 64));
            t->prefixes[n] = all;
        }
        t->characters.assign(chars.begin(), chars.end());
        std::shuffle(t->characters.begin(), t->characters.end(), rng);
        return t;
    }();
    return *t;
}

}  // namespace bench
