// Paging the practice text: the three forms of the page label, the refusals
// at either end, the current cell after a turn and the tab orders.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QTest>

namespace {

// A text of distinct characters that the small code table knows, so that
// every page's first character has a hint.
const QString Known = QStringLiteral("一二三十干木林森人从众口中日月明好女子文");

// Known holds 20 characters, exactly one page, so a test sets its page count by what it appends:
// 22 characters give 2 pages, 41 give 3. ll_pagenum is the position, counted from 1, of the page's
// first character: 1, 21, 41.
class PracticePagingTest : public PracticeWindowTest {
protected:
    // Starts on the small data with `text` as an article, and chooses it in
    // the article list: its first page is shown.
    void startOnArticle(const QString& text)
    {
        folder.writeSmallData();
        folder.writeGb("part/页.txt", text);
        start();
        loadArticle(QStringLiteral("页.txt"));
    }
    void clickNext() { click(w->pb_2); }
    void clickPrevious() { click(w->pb_1); }
    // A cell with no value reads as ?, so comparing the result with QString() demands a cell that
    // was set to empty text.
    QString target(int cell) const
    {
        return w->dw_1->GetItemString(1, QStringLiteral("as_chinese%1").arg(cell)).value_or(QStringLiteral("?"));
    }
    QStringList messages() const { return fake.messages->texts(); }
};

// The label's form tells how the page was reached: 第1页/共3页 after loading, 共3页 第2页 after a forward
// turn, and 共3页 /第2页, with a slash, after a backward one. A refusal leaves label and position
// alone.
TEST_F(PracticePagingTest, LabelsInTheirThreeFormsAndRefusalsAtBothEnds)
{
    const QString text = Known + Known.left(20) + QStringLiteral("一");  // 41 characters
    startOnArticle(text);
    EXPECT_EQ(w->text.ll_page, 3);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共3页"));

    clickPrevious();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("已经是第一页了!")});
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("提示"));
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共3页"));
    EXPECT_EQ(w->text.ll_pageno, 1);

    clickNext();
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 第2页"));
    EXPECT_EQ(w->text.ll_pagenum, 21);
    clickNext();
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 第3页"));
    EXPECT_EQ(w->text.ll_pagenum, 41);
    EXPECT_EQ(target(1), QStringLiteral("一"));
    EXPECT_EQ(target(2), QString());
    // ls_hz ends up with the target of cell 20 when a page is filled, so it is empty here and 文 on
    // the full second page.
    EXPECT_EQ(w->grid.ls_hz, QString());

    clickNext();
    EXPECT_EQ(messages().last(), QStringLiteral("已经是最后一页了!"));
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 第3页"));
    EXPECT_EQ(w->text.ll_pagenum, 41);
    EXPECT_EQ(w->text.ll_pageno, 3);

    clickPrevious();
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 /第2页"));
    EXPECT_EQ(w->text.ll_pagenum, 21);
    EXPECT_EQ(target(20), QStringLiteral("文"));
    EXPECT_EQ(w->grid.ls_hz, QStringLiteral("文"));
    clickPrevious();
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 /第1页"));
    // Messages pile up through the test, so two in all means that the successful turns gave none.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(PracticePagingTest, TurningForwardFromCellTwentyMakesCellOneCurrentAndShowsItsHint)
{
    startOnArticle(Known + QStringLiteral("明文"));
    moveTo(20);
    clickNext();
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("明"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("ming2"));
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("日月"));
}

TEST_F(PracticePagingTest, TurningBackMakesCellOneCurrentAndShowsTheFirstCharactersHint)
{
    startOnArticle(Known + QStringLiteral("明文"));
    clickNext();
    // Leaves cell 1, so that finding it current afterwards is the work of the turn back.
    moveTo(2);
    clickPrevious();
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("一"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("yi1"));
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("横"));
    EXPECT_EQ(target(1), QStringLiteral("一"));
}

// Enter on an empty cell 20 turns the page forward, so the backward button is tried from that
// cell, first on page 3 and then on page 1, where the refusal must be the sole message.
TEST_F(PracticePagingTest, ThePreviousPageButtonOnlyTurnsBack)
{
    startOnArticle(Known + Known + QStringLiteral("明"));
    clickNext();
    clickNext();
    moveTo(20);
    clickPrevious();
    EXPECT_EQ(w->text.ll_pageno, 2);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共3页 /第2页"));
    EXPECT_EQ(w->grid.ll_colname, 1);
    // On page 1 with the cell at 20: only the refusal, no turn forward.
    clickPrevious();
    moveTo(20);
    clickPrevious();
    EXPECT_EQ(w->text.ll_pageno, 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已经是第一页了!")});
}

// Tab order 10 marks an open cell and 0 a closed one; these outlive a turn. The entries do not: a
// cell passed empty has a value, and after the turn it has none.
TEST_F(PracticePagingTest, PageTurnsKeepTheTabOrdersAndEmptyTheEntries)
{
    startOnArticle(Known + Known);
    // Cells 1 to 4 passed empty with Enter: cell 5 is open and current.
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Return);
    ASSERT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code5")), 10);
    ASSERT_TRUE(w->dw_1->GetItemString(1, QStringLiteral("as_code1")).has_value());
    clickNext();
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code5")), 10);
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code6")), 0);
    EXPECT_FALSE(w->dw_1->GetItemString(1, QStringLiteral("as_code1")).has_value());
    clickPrevious();
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code5")), 10);
}

// Twenty characters make one page, so the click is refused. The remark is cleared even so, while
// the typed a, the label and the hinted character stay.
TEST_F(PracticePagingTest, ARefusedTurnOnlyEmptiesTheRemark)
{
    startOnArticle(Known);
    typeKeys("a");
    ASSERT_EQ(w->st_fjsm->Text(), QStringLiteral("横"));
    clickNext();
    EXPECT_EQ(w->st_fjsm->Text(), QString());
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("as_code1")).value_or(QString()), QStringLiteral("a"));
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共1页"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("一"));
}

// With 0 pages the label still names page 1, and both buttons refuse at once.
TEST_F(PracticePagingTest, AnEmptyTextShowsEmptyCellsAndRefusesToTurn)
{
    startOnArticle(QString());
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共0页"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(target(i), QString());
    clickNext();
    clickPrevious();
    // The inner parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("已经是最后一页了!"), QStringLiteral("已经是第一页了!")}));
}

TEST_F(PracticePagingTest, APageWhoseFirstCharacterTheTableLacksShowsItWithoutPinyinOrRemark)
{
    startOnArticle(Known + QStringLiteral("龘"));
    clickNext();
    EXPECT_EQ(target(1), QStringLiteral("龘"));
    // Never the previous character's pinyin beside it.
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("龘"));
    EXPECT_EQ(w->st_py->Text(), QString());
    EXPECT_EQ(w->st_fjsm->Text(), QString());
}

}  // namespace
