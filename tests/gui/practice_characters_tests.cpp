// The practice text counted in characters: characters outside the basic
// plane (two UTF-16 units each) are one character of the text, one cell of
// a page, one check, in page counts, page filling, the review step, text
// typed with another input method, the end of a text and the focus events.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringList>

#include <ostream>

namespace {

// Two characters outside the basic plane, and 𪚥 is a key character.
const QString kWide = QString::fromUcs4(U"\U00020000");    // 𠀀
const QString kDragon = QString::fromUcs4(U"\U0002A6A5");  // 𪚥
const QString kWood = QStringLiteral("木");
const QString kForest = QStringLiteral("林");

constexpr const char* kBlue = "16711680";
constexpr const char* kRed = "255";

// Character k (from 0) of a text, as a text of its own.
QString nth(const QString& text, qsizetype k)
{
    const QList<uint> points = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + k, 1);
}

QString times(int n, const QString& character)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += character;
    return text;
}

class PracticeCharacterTest : public PracticeWindowTest {
protected:
    // The small data set with code-table rows for both wide characters and
    // 𪚥 among the key characters; step 2 holds `stepTwo`.
    void prepare(const QString& stepTwo)
    {
        folder.writeSmallData();
        const QString table = QString::fromUtf8(folder.readBytes("searchf3.psr"));
        folder.writeUtf8("searchf3.psr", table + kWide + QStringLiteral("\tm\t1\t/1古字\t一,丨\tqiu1\n") + kDragon
                                             + QStringLiteral("\tn\t1\t/1四龙\t龙,龙\tzhe2\n"));
        folder.writeUtf8("step/Keytips.txt", QStringLiteral("林\r\n明\r\n") + kDragon);
        folder.writeUtf8("step/st2.txt", stepTwo);
    }
    void startWith(const QString& stepTwo)
    {
        prepare(stepTwo);
        start();
        ASSERT_NE(w, nullptr);
    }

    QStringList targets() const
    {
        QStringList page;
        for (int i = 1; i <= 20; ++i)
            page << cell("as_chinese", i);
        return page;
    }
};

// ---- page count, labels and the last page ---------------------------------

struct PageCountCase {
    const char* label;
    QString text;
    bool article;
    long characters;
    long pages;
    QString firstLabel;
};

void PrintTo(const PageCountCase& c, std::ostream* os) { *os << c.label; }

class PageCountTest : public PracticeCharacterTest, public ::testing::WithParamInterface<PageCountCase> {};

TEST_P(PageCountTest, CountsCharactersNotUnits)
{
    const PageCountCase& c = GetParam();
    prepare(c.article ? QStringLiteral("木林") : c.text);
    if (c.article)
        folder.writeUtf8("part/宽字.txt", c.text);
    start();
    ASSERT_NE(w, nullptr);
    if (c.article)
        loadArticle(QStringLiteral("宽字.txt"));
    else
        loadStep(2);
    ASSERT_EQ(w->text.ls_string, c.text);

    EXPECT_EQ(w->text.ll_flen, c.characters);
    EXPECT_EQ(w->text.ll_page, c.pages);
    EXPECT_EQ(w->st_page->Text(), c.firstLabel);

    // A next page exists exactly when the text has more than 20 characters.
    fake.messages->requests.clear();
    click(w->pb_2);
    if (c.pages > 1) {
        EXPECT_EQ(w->text.ll_pageno, 2);
        EXPECT_EQ(w->text.ll_pagenum, 21);
        EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 第2页").arg(c.pages));
        EXPECT_TRUE(boxes(QStringLiteral("提示")).isEmpty());
    } else {
        EXPECT_EQ(w->text.ll_pageno, 1);
        EXPECT_EQ(w->text.ll_pagenum, 1);
        EXPECT_EQ(boxes(QStringLiteral("提示")), QStringList{QStringLiteral("已经是最后一页了!")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PageCountTest,
    ::testing::Values(
        PageCountCase{"MixedStep", kWood + kWide + kForest + kDragon, false, 4, 1, QStringLiteral("第1页/共1页")},
        PageCountCase{"TwentyWideIsOnePage", times(20, kWide), false, 20, 1, QStringLiteral("第1页/共1页")},
        PageCountCase{"TwentyOneWideIsTwoPages", times(21, kDragon), false, 21, 2, QStringLiteral("第1页/共2页")},
        PageCountCase{"FortyWideIsTwoPages", times(40, kWide), false, 40, 2, QStringLiteral("第1页/共2页")},
        PageCountCase{"ArticleOfTwentyWide", times(10, kWide + kDragon), true, 20, 1, QStringLiteral("第1页/共1页")},
        PageCountCase{"ArticleOfTwentyOne", times(20, kWide) + kWood, true, 21, 2, QStringLiteral("第1页/共2页")}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- page filling ---------------------------------------------------------------

TEST_F(PracticeCharacterTest, PagesAreFilledWithWholeCharactersAcrossThePageBoundary)
{
    // Character 20 is 𠀀, character 21 (the second page's first) is 𪚥.
    const QString text = times(19, kWood) + kWide + kDragon + kForest;
    startWith(text);
    loadStep(2);

    QStringList first = QStringList(19, kWood) << kWide;
    EXPECT_EQ(targets(), first);
    EXPECT_EQ(w->text.ls_stringnew, times(19, kWood) + kWide);
    EXPECT_EQ(w->grid.ls_hz, kWide);  // the target of cell 20

    click(w->pb_2);
    QStringList second = QStringList{kDragon, kForest} + QStringList(18, QString());
    EXPECT_EQ(targets(), second);
    EXPECT_EQ(w->text.ls_stringnew, kDragon + kForest);
    // The hint shows the new page's first character, found in the code table.
    EXPECT_EQ(w->st_hz1->Text(), kDragon);
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("zhe2"));

    click(w->pb_1);
    EXPECT_EQ(targets(), first);
    EXPECT_EQ(w->st_hz1->Text(), kWood);
}

// ---- the review step ------------------------------------------------------------

struct ReviewCase {
    const char* label;
    QString source;    // step 1; the other steps of the review are empty
    long kept;         // four fifths of the distinct characters
};

void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.label; }

class ReviewTest : public PracticeCharacterTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTest, ReviewDrawsWholeCharacters)
{
    const ReviewCase& c = GetParam();
    prepare(QString(""));
    folder.writeUtf8("step/st1.txt", c.source);
    for (const char* other : {"step/st3.txt", "step/st4.txt", "step/st6.txt"})
        folder.writeUtf8(other, "");
    start();
    ASSERT_NE(w, nullptr);
    loadStep(6);

    EXPECT_EQ(w->text.ll_flen, c.kept);
    const QList<uint> drawn = w->text.ls_string.toUcs4();
    ASSERT_EQ(drawn.size(), c.kept);
    const QList<uint> source = c.source.toUcs4();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        EXPECT_TRUE(source.contains(drawn[i])) << i;
        EXPECT_EQ(drawn.count(drawn[i]), 1) << i;
        EXPECT_EQ(cell("as_chinese", i + 1), nth(w->text.ls_string, i));
    }
    EXPECT_EQ(cell("as_chinese", c.kept + 1), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ReviewTest,
    ::testing::Values(ReviewCase{"MixedWithRepeats", kWide + kWood + kDragon + kWide + kForest + kDragon, 3},
                      ReviewCase{"WideOnly", times(3, kWide) + times(2, kDragon), 1},
                      ReviewCase{"FiveWide", QString::fromUcs4(U"\U00020000\U00020001\U00020002\U00020003\U00020004"),
                                 4}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- text typed with another input method --------------------------------------

struct CommitCase {
    const char* label;
    QString committed;        // into cell 2
    QStringList colours;      // of cells 2, 3, ...
    long right;               // correct count afterwards
};

void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.label; }

class WideCommitTest : public PracticeCharacterTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(WideCommitTest, EachCharacterTakesOneCell)
{
    const CommitCase& c = GetParam();
    startWith(kWood + kWide + kDragon + kForest + kWood);
    loadStep(2);
    moveTo(2);

    commitInputMethod(c.committed);

    const QString expected[] = {kWide, kDragon, kForest};
    const long count = static_cast<long>(c.colours.size());
    for (long k = 0; k < count; ++k) {
        EXPECT_EQ(cell("as_code", 2 + k), nth(c.committed, k)) << k;
        EXPECT_EQ(colour("as_code", 2 + k), c.colours[k]) << k;
        EXPECT_EQ(colour("as_hz", 2 + k), c.colours[k]) << k;
        EXPECT_EQ(cell("as_chinese", 2 + k), expected[k]) << k;
    }
    EXPECT_EQ(w->grid.ll_hznum, count);
    EXPECT_EQ(w->grid.ll_truenum, c.right);
    EXPECT_EQ(w->grid.ll_colname, 2 + count);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code%1").arg(2 + count));
}

INSTANTIATE_TEST_SUITE_P(
    Commits, WideCommitTest,
    ::testing::Values(CommitCase{"OneWideRight", kWide, {kBlue}, -1},
                      CommitCase{"OneWideWrong", kDragon, {kRed}, 0},
                      CommitCase{"TwoWideRight", kWide + kDragon, {kBlue, kBlue}, -2},
                      CommitCase{"WideAndPlain", kWide + kDragon + kForest, {kBlue, kBlue, kBlue}, -3}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the end of the text ---------------------------------------------------------

class TextEndTest : public PracticeCharacterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextEndTest, TextEndsAtItsLastWideCharacter)
{
    const bool byInputMethod = GetParam();
    startWith(kWood + kForest + kDragon);
    loadStep(2);
    ASSERT_EQ(w->text.ll_flen, 3);
    moveTo(3);
    fake.messages->requests.clear();

    if (byInputMethod)
        commitInputMethod(kDragon);
    else
        pressKey(Qt::Key_Return);  // the last cell confirmed empty

    // Only cell 3 was checked: the text ends because its last character
    // was reached, and the next step follows.
    ASSERT_FALSE(boxes(QStringLiteral("提示")).isEmpty());
    EXPECT_TRUE(boxes(QStringLiteral("提示")).first().contains(QStringLiteral("练习结束!")));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从众"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    // The Enter path writes the record, with the wide target in it.
    const QStringList records = QDir(folder.file("history")).entryList(QDir::Files);
    if (byInputMethod) {
        EXPECT_TRUE(records.isEmpty());
    } else {
        ASSERT_EQ(records.size(), 1);
        const QString record = QString::fromUtf8(folder.readBytes("history/" + records.first()));
        const QString gb = QStringDecoder("GB18030").decode(folder.readBytes("history/" + records.first()));
        EXPECT_TRUE(record.contains(QLatin1Char(' ') + kDragon + QLatin1Char(' '))
                    || gb.contains(QLatin1Char(' ') + kDragon + QLatin1Char(' ')));
    }
}

INSTANTIATE_TEST_SUITE_P(EnterOrInputMethod, TextEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InputMethod" : "Enter"; });

// ---- the focus events at a page turn ----------------------------------------------

const QString kReminderTitle = QStringLiteral("Quilbo提醒");
const QString kReminderLead = QStringLiteral("拆分重点字，请看以下提示或右边红字说明！");

// A first page of wide characters, then the key character 𪚥.
QString wideFirstPage()
{
    return times(20, kWide) + kDragon + kForest;
}

class WidePageTurnTest : public PracticeCharacterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WidePageTurnTest, PageTurnShowsAndRemindsOfTheNewPagesWideFirstCharacter)
{
    startWith(wideFirstPage());
    setChecked(w->cbx_f1, GetParam());
    loadStep(2);
    moveTo(20);
    fake.messages->requests.clear();

    pressKey(Qt::Key_Return);  // empty cell 20: the page turns

    ASSERT_EQ(w->text.ll_pageno, 2);
    ASSERT_EQ(w->grid.ll_colname, 1);
    const QString breaks = GetParam() ? QStringLiteral("\n\n") : QStringLiteral("\n");
    EXPECT_EQ(boxes(kReminderTitle), QStringList{kReminderLead + breaks + kDragon + QStringLiteral("(zhe2)\n四龙")});
    EXPECT_EQ(w->st_hz1->Text(), kDragon);
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("龙"));
}

INSTANTIATE_TEST_SUITE_P(SwitchOffOn, WidePageTurnTest, ::testing::Bool(), test_names::offOn);

TEST_F(PracticeCharacterTest, FocusEventsDuringPageTurnSubstituteTheWholeCharacter)
{
    startWith(wideFirstPage());
    setChecked(w->cbx_f1, true);
    loadStep(2);
    // The moment of a page turn: the state names cell 20, the text position
    // already points at the new page, and the rebuilt row is still empty.
    const auto pageTurnMoment = [&] {
        w->grid.ll_colname = 20;
        w->grid.ls_colname = QStringLiteral("as_code20");
        w->text.ll_pagenum = 21;
        w->dw_1->SetItem(1, QStringLiteral("as_chinese20"), QString());
    };
    pageTurnMoment();
    fake.messages->requests.clear();
    w->hints.itemfocuschanged(1, QStringLiteral("as_code20"));
    EXPECT_EQ(w->st_hz1->Text(), kDragon);
    EXPECT_EQ(boxes(kReminderTitle).size(), 1);

    pageTurnMoment();
    w->st_hz1->SetText(QString());
    w->hints.getfocus();
    EXPECT_EQ(w->st_hz1->Text(), kDragon);
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("龙"));
}

}  // namespace
