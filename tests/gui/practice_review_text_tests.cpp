// The review text: the same characters for the same random numbers as the
// plain drawing loop (draw, append, remove the character everywhere, again),
// and a review of a long source built in one go.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_text/characters.h"
#include "practice_text/review_text.h"

#include <QSet>

#include <functional>
#include <random>

namespace {

// The drawing loop as written first: the rest of the source as a list of
// characters, from which each drawn character is removed wherever it occurs.
QString drawnOneRemovalAtATime(const QString& source, const std::function<long(long)>& draw)
{
    QStringList rest = text_chars::split(source);
    QStringList drawn;
    while (!rest.isEmpty()) {
        const long n = static_cast<long>(rest.size());
        long ran = draw(n);
        if (ran < 1 || ran > n)
            ran = 1;
        const QString picked = rest.at(ran - 1);
        drawn.append(picked);
        rest.removeAll(picked);
    }
    return drawn.mid(0, drawn.size() * 4 / 5).join(QString(""));
}

// Draws that record what they were asked.
struct Draws {
    const char* name;
    std::function<long(long n, std::mt19937& rng)> answer;
};

const std::vector<Draws> kDraws = {
    {"always the first", [](long, std::mt19937&) { return 1L; }},
    {"always the last", [](long n, std::mt19937&) { return n; }},
    {"the middle", [](long n, std::mt19937&) { return (n + 1) / 2; }},
    {"at random", [](long n, std::mt19937& rng) { return std::uniform_int_distribution<long>(1, n)(rng); }},
    {"at random, sometimes outside 1..n",
     [](long n, std::mt19937& rng) { return std::uniform_int_distribution<long>(-1, n + 2)(rng); }},
};

QString repeatedFrom(const QString& alphabet, int length, unsigned seed)
{
    const QStringList letters = text_chars::split(alphabet);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<qsizetype> pick(0, letters.size() - 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += letters[pick(rng)];
    return text;
}

// `count` different characters from `first` on (the noncharacters at the
// end of each plane passed over).
QString distinctIdeographs(int count, char32_t first)
{
    QString text;
    for (char32_t c = first; count > 0; ++c) {
        if ((c & 0xFFFE) == 0xFFFE)
            continue;
        text += QString::fromUcs4(&c, 1);
        --count;
    }
    return text;
}

struct Source {
    const char* name;
    QString text;
};

std::vector<Source> sources()
{
    const QString wide = QString::fromUcs4(U"\U00020000\U00020001\U0002A6D6");
    return {
        {"empty", QString()},
        {"one character", QStringLiteral("木")},
        {"one character many times", QString(40, QChar(0x6728))},
        {"two alternating", QStringLiteral("木林木林木林木")},
        {"the small steps", QStringLiteral("一二三十木林森人从众口日月明中文")},
        {"letters, digits, blanks and marks", QStringLiteral("ab c,d.e!1 2?a b\tc")},
        {"outside the basic plane", wide + QStringLiteral("木") + wide + QStringLiteral("林")},
        {"a unit of a broken pair", QStringLiteral("木") + QChar(0xD840) + QStringLiteral("林") + QChar(0xDC00) +
                                        QChar(0xD840) + QStringLiteral("木")},
        {"300 from twelve", repeatedFrom(QStringLiteral("一二三十木林森人从众口") + wide.left(2), 300, 1)},
        {"2000 from a hundred", repeatedFrom(distinctIdeographs(100, 0x4E00), 2000, 2)},
        {"500 all different", distinctIdeographs(500, 0x4E00)},
        {"700 all different, half outside the plane",
         distinctIdeographs(350, 0x5000) + distinctIdeographs(350, 0x20000)},
    };
}

TEST(ReviewText, DrawsTheCharactersThePlainLoopDrewForTheSameNumbers)
{
    for (const Source& source : sources()) {
        for (const Draws& draws : kDraws) {
            for (unsigned seed : {11u, 12u, 13u}) {
                std::mt19937 oldRng(seed), newRng(seed);
                std::vector<long> oldAsked, newAsked;
                const QString expected = drawnOneRemovalAtATime(source.text, [&](long n) {
                    oldAsked.push_back(n);
                    return draws.answer(n, oldRng);
                });
                const QString built = reviewText(source.text, [&](long n) {
                    newAsked.push_back(n);
                    return draws.answer(n, newRng);
                });
                EXPECT_EQ(built, expected) << source.name << ", drawn " << draws.name << ", seed " << seed;
                EXPECT_EQ(newAsked, oldAsked) << source.name << ", drawn " << draws.name << ", seed " << seed;
            }
        }
    }
}

// ---- through the step list -------------------------------------------------------

class ReviewStepTest : public PracticeWindowTest {};

TEST_F(ReviewStepTest, AReviewOfALongSourceTakesEachDifferentCharacterOnce)
{
    // Step 1 is one character 600,000 times; steps 2 to 4 and 6 hold 150,000
    // characters, no two alike. Drawing always the last of the rest takes
    // those backwards and the repeated one last. Removing each drawn
    // character from the rest one character at a time would compare every
    // draw with the 600,000 repeats: a hundred billion comparisons.
    folder.writeSmallData();
    const QString repeated = QStringLiteral("一");
    const QStringList all = text_chars::split(distinctIdeographs(20000, 0x4E01) + distinctIdeographs(130000, 0x20000));
    auto part = [&all](qsizetype from, qsizetype to) { return all.mid(from, to - from).join(QString()); };
    folder.writeUtf8("step/st1.txt", QString(repeated).repeated(600000));
    folder.writeUtf8("step/st2.txt", part(0, 20000) + QStringLiteral("\r\n"));
    folder.writeUtf8("step/st3.txt", part(20000, 70000));
    folder.writeUtf8("step/st4.txt", part(70000, 120000));
    folder.writeUtf8("step/st6.txt", part(120000, 150000));
    start();
    for (long n = 750000; n > 600000; --n)
        fake.random->values.push_back(n);
    fake.random->values.push_back(600000);

    loadStep(6);

    // One draw per different character, each from all that is left.
    ASSERT_EQ(fake.random->asked.size(), 150001u);
    EXPECT_EQ(fake.random->asked.front(), 750000);
    EXPECT_EQ(fake.random->asked[149999], 600001);
    EXPECT_EQ(fake.random->asked.back(), 600000);
    // Four fifths of the 150,001: the last 120,000 different ones, backwards.
    QString backwards;
    for (qsizetype i = all.size() - 1; i >= all.size() - 120000; --i)
        backwards += all[i];
    EXPECT_EQ(w->text.ls_string, backwards);
    EXPECT_EQ(w->text.ll_flen, 120000);
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_chinese1").value_or(QString()), all.back());
}

}  // namespace
