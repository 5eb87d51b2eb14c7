// The preferred code-table row: the row that the search one find at a time
// chose (pass over a row whose decomposition is blank and search on from the
// next row), on a table of many characters, and the row after tens of
// thousands of blank rows found when the learner reaches the character.

#include "support/practice_fixture.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <random>

namespace {

const char* const kTails[] = {
    " and len(enter3)<3 and left(bz,2)='/1'", " and len(enter3)<3 and left(bz,2)='/2'", " and len(enter3)<3",
    " and len(enter3)<4 and left(bz,2)='/1'", " and len(enter3)<4 and left(bz,2)='/2'", " and left(bz,2)='/1'",
    " and len(enter3)<4",                     "",
};

// The search as written first: every filter searched row by row, a row with
// a blank decomposition passed over by searching again from the next row.
long chosenOneFindAtATime(const pf::DataStore& store, const QString& character)
{
    if (character.isEmpty())
        return -4;
    const QString base = QStringLiteral("hz = ") + pf::quoted(character, QLatin1Char('\'')) +
                         QStringLiteral(" and LEN(hzfj)>0 and pos(hzfj, 'v')<1");
    for (const char* tail : kTails) {
        const QString expression = base + QLatin1String(tail);
        for (long from = 1; from <= store.RowCount();) {
            const long found = store.Find(expression, from, store.RowCount());
            if (found < 1)
                break;
            if (!store.GetItemString(found, u"hzfj").value_or(QString()).trimmed().isEmpty())
                return found;
            from = found + 1;
        }
    }
    return -4;
}

QString tableLine(const QString& hz, const QString& code, const QString& flag, const QString& remark,
                  const QString& decomposition)
{
    return QStringList{hz, code, flag, remark, decomposition, QStringLiteral("py")}.join('\t') + '\n';
}

const QString kHeading = QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\n");

// Characters with one to twelve rows each, of every code length, remark and
// decomposition that the search tells apart: blank ones of spaces or
// ideographic spaces, empty ones, ones with v, extended rows.
QString variedTable(unsigned seed, QStringList* characters)
{
    std::mt19937 rng(seed);
    const QStringList remarks = {"", "/1", "/2", "/1常用", "/2x", "/", "x/1", "1"};
    const QStringList decompositions = {"木", "口,丨", " ", "  ", QString(QChar(0x3000)), "", "v木",
                                        "木v", "日 月", " 木 "};
    const QStringList flags = {"1", "1", "1", "2"};
    QString text = kHeading;
    for (int c = 0; c < 80; ++c) {
        const QString hz = QString(QChar(char16_t(0x4E00 + c)));
        characters->append(hz);
        const int rows = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int r = 0; r < rows; ++r) {
            const int length = std::uniform_int_distribution<int>(1, 5)(rng);
            QString code;
            for (int k = 0; k < length; ++k)
                code += QChar('a' + std::uniform_int_distribution<int>(0, 25)(rng));
            auto any = [&rng](const QStringList& list) {
                return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(rng)];
            };
            text += tableLine(hz, code, any(flags), any(remarks), any(decompositions));
        }
    }
    characters->append({QString(), QStringLiteral("龘"), QStringLiteral("'")});
    return text;
}

class PreferredRowTest : public PracticeWindowTest {};

TEST_F(PreferredRowTest, ChoosesTheRowThatTheSearchOneFindAtATimeChose)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        QStringList characters;
        folder.writeSmallData();
        folder.writeUtf8("searchf3.psr", variedTable(seed, &characters));
        start();
        ASSERT_NE(w, nullptr);
        int found = 0;
        for (const QString& character : characters) {
            const long expected = chosenOneFindAtATime(*w->ds_search, character);
            EXPECT_EQ(w->hints.f_bestline(character), expected) << "seed " << seed << ", " << qPrintable(character);
            found += expected > 0;
        }
        EXPECT_GT(found, 40) << "seed " << seed;  // most characters have a usable row
        closeWindow();
        app.reset();
    }
}

TEST_F(PreferredRowTest, TheUsableRowAfterTwoHundredThousandBlankOnesIsShownInTheCellOfItsCharacter)
{
    // 二, the second character of step 1, has 200,000 rows whose
    // decomposition is blank, each matching five of the eight searches, and
    // then one usable row; 200,000 rows of other characters with longer codes
    // come after them in the search store. Passing over one blank row per
    // search would search the character's rows again and again: billions of
    // rows at every change of the cell.
    folder.writeSmallData();
    QString table = kHeading + tableLine("一", "a", "1", "/1横", "一");
    for (int i = 0; i < 200000; ++i)
        table += tableLine("二", "ab", "1", "/1", i % 2 ? QStringLiteral("  ") : QString(QChar(0x3000)));
    table += tableLine("二", "abcd", "1", "/2", "一,一");
    for (int i = 0; i < 200000; ++i)
        table += tableLine(QString(QChar(char16_t(0x5000 + i % 8000))), "xyz", "1", "", "口");
    folder.writeUtf8("searchf3.psr", table);
    start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_1->GetItemString(1, u"as_chinese2").value_or(QString()), QStringLiteral("二"));

    click(w->cbx_f1);  // the hints on
    ASSERT_TRUE(w->cbx_f1->Checked());
    pressKey(Qt::Key_Return);  // cell 1 passed empty, cell 2 opens
    ASSERT_EQ(w->grid.ll_colname, 2);

    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("二"));
    EXPECT_EQ(w->st_bm->Text(), QStringLiteral("a b c d"));
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("一"));
}

}  // namespace
