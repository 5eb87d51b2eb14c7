// Journey: the learner picks the "施氏" article from the article list, types
// its first page, goes back over cells with Backspace, pages with both page
// buttons, jumps to the last page and finishes the article with its last
// character; step 1 follows with its message.

#include "gui/journey_support.h"

namespace {

using namespace journey;

class JourneyArticle : public JourneyTest {
protected:
    // Enters the character at text position p (cell n of the page shown)
    // right, alternately by Space and by a digit, and notes it on the page.
    void enterRight(const QString& text, long p, PageRecord& page)
    {
        const QString target = text.mid(p - 1, 1);
        const std::optional<Entry> e = codes().choose(target, p % 2 == 0);
        ASSERT_TRUE(e.has_value()) << "no code for " << qPrintable(target);
        enter(*e);
        CellRecord& record = page.cells[(p - 1) % 20];
        record.closed = true;
        record.entry = codes().offered(e->letters, e->number);
        record.code = e->code();
        ASSERT_EQ(record.entry, target);
    }
    static PageRecord pageAt(const QString& text, long first)
    {
        PageRecord page;
        for (int k = 0; k < 20; ++k)
            page.cells[k].target = text.mid(first - 1 + k, 1);
        return page;
    }
    void clickCell(int n)
    {
        const QRect rect = w->dw_1->cellRect(1, QStringLiteral("as_code%1").arg(n));
        QTest::mouseClick(w->dw_1, Qt::LeftButton, Qt::NoModifier, rect.center());
        processEvents();
    }
    void expectCurrentCell(int n)
    {
        EXPECT_EQ(w->grid.ll_colname, n);
        EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code%1").arg(n));
        EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code%1").arg(n));
    }
};

TEST_F(JourneyArticle, ShiShiArticleTypedPagedAndFinishedByItsLastCharacter)
{
    QString name;
    for (int i = 1; i <= w->ddlb_3->TotalItems(); ++i)
        if (w->ddlb_3->Text(i).startsWith(QStringLiteral("施氏")))
            name = w->ddlb_3->Text(i);
    ASSERT_FALSE(name.isEmpty()) << "the bundled article list has no 施氏 article";
    const QString text = bundledText(QStringLiteral("part/") + name).remove(QStringLiteral("\r\n"));
    const long length = text.size();
    const long pages = (length + 19) / 20;
    ASSERT_GE(pages, 4);

    // The learner picks the article.
    choose(w->ddlb_3, entryOf(w->ddlb_3, name));
    ASSERT_EQ(w->text.ls_string, text);
    EXPECT_EQ(w->ddlb_3->Text(), name);
    EXPECT_EQ(w->ddlb_1->Text(), QString());
    EXPECT_EQ(w->text.ll_flen, length);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg(pages));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    expectCurrentCell(1);

    // Page 1: five cells, then Backspace back over two of them.
    PageRecord first = pageAt(text, 1);
    for (long p = 1; p <= 5; ++p)
        enterRight(text, p, first);
    ASSERT_EQ(tick(2), 2);
    ASSERT_EQ(w->grid.ll_hznum, 5);
    ASSERT_EQ(w->grid.ll_truenum, 5);
    expectCurrentCell(6);

    pressKey(Qt::Key_Backspace);  // empty cell 6: back to cell 5
    expectCurrentCell(5);
    EXPECT_EQ(w->grid.ll_hznum, 4);
    EXPECT_EQ(w->grid.ll_truenum, 4);
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code6")), 0);
    EXPECT_EQ(cell(QStringLiteral("as_hz5")), QString());
    EXPECT_EQ(cell(QStringLiteral("as_code5")), text.mid(4, 1));  // still the produced character
    EXPECT_EQ(w->st_hz1->Text(), text.mid(4, 1));

    pressKey(Qt::Key_Backspace);  // the editor deletes the character in cell 5
    expectCurrentCell(5);
    EXPECT_EQ(w->grid.ll_hznum, 4);
    pressKey(Qt::Key_Backspace);  // empty cell 5: back to cell 4
    expectCurrentCell(4);
    EXPECT_EQ(w->grid.ll_hznum, 3);
    EXPECT_EQ(w->grid.ll_truenum, 3);

    // Cells 4 and 5 again, then on to cell 20: the page turns.
    for (long p = 4; p <= 20; ++p)
        enterRight(text, p, first);
    EXPECT_EQ(w->grid.ll_hznum, 20);
    EXPECT_EQ(w->grid.ll_truenum, 20);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 第2页").arg(pages));
    EXPECT_EQ(w->dw_2->RowCount(), 6);
    expectCurrentCell(1);

    // Page 2: three cells, then the page buttons.
    PageRecord second = pageAt(text, 21);
    for (long p = 21; p <= 23; ++p)
        enterRight(text, p, second);
    EXPECT_EQ(w->grid.ll_hznum, 23);

    click(w->pb_2);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 第3页").arg(pages));
    EXPECT_EQ(w->text.ll_pagenum, 41);
    EXPECT_EQ(cell(QStringLiteral("as_chinese1")), text.mid(40, 1));
    expectCurrentCell(1);

    click(w->pb_1);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 /第2页").arg(pages));
    EXPECT_EQ(w->text.ll_pagenum, 21);
    EXPECT_EQ(cell(QStringLiteral("as_chinese1")), text.mid(20, 1));
    EXPECT_EQ(cell(QStringLiteral("as_code1")), QStringLiteral("<null>"));  // a fresh page
    expectCurrentCell(1);
    EXPECT_EQ(w->st_hz1->Text(), text.mid(20, 1));

    click(w->pb_1);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 /第1页").arg(pages));
    EXPECT_EQ(w->text.ll_pagenum, 1);
    expectCurrentCell(1);

    click(w->pb_1);  // refused on page 1
    EXPECT_EQ(boxes(QStringLiteral("提示")), QStringList{QStringLiteral("已经是第一页了!")});
    EXPECT_EQ(w->text.ll_pagenum, 1);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 /第1页").arg(pages));

    for (long k = 2; k <= pages; ++k)
        click(w->pb_2);
    const long lastFirst = (pages - 1) * 20 + 1;
    EXPECT_EQ(w->text.ll_pagenum, lastFirst);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 第%1页").arg(pages));
    click(w->pb_2);  // refused on the last page
    EXPECT_EQ(boxes(QStringLiteral("提示")),
              (QStringList{QStringLiteral("已经是第一页了!"), QStringLiteral("已经是最后一页了!")}));
    EXPECT_EQ(w->text.ll_pagenum, lastFirst);
    expectCurrentCell(1);
    EXPECT_EQ(w->grid.ll_hznum, 23);  // paging counts nothing

    // A refused turn leaves the focus on the button that was clicked (no
    // page build gives it back to the grid): the learner clicks into the
    // open cell before typing on.
    clickCell(1);
    ASSERT_TRUE(w->dw_1->HasFocus());
    expectCurrentCell(1);

    // The last page, typed to the text's last character: the article ends.
    std::vector<bool> timerAtNotice;
    fake.messages->onShow = [&](const pf::MessageRequest& request) {
        if (request.title == QStringLiteral("提示"))
            timerAtNotice.push_back(timer() && timer()->isRunning());
    };
    PageRecord last = pageAt(text, lastFirst);
    long checkedAtTick = 0;
    for (long p = lastFirst; p <= length; ++p) {
        enterRight(text, p, last);
        if (p == lastFirst + 1) {
            ASSERT_EQ(tick(3), 3);
            checkedAtTick = w->grid.ll_hznum;
        }
        if (p < length) {
            ASSERT_EQ(w->text.ls_string, text) << "the article ended early at position " << p;
        }
    }

    const QStringList notices = boxes(QStringLiteral("提示"));
    ASSERT_EQ(notices.size(), 3) << qPrintable(notices.join(QStringLiteral(" / ")));
    QString stepOneDescription;
    const QStringList steps = bundledText(QStringLiteral("explain/explain.txt")).split(QLatin1Char('\n'));
    ASSERT_GE(steps.size(), 2);
    stepOneDescription = steps.at(1).trimmed().section(QLatin1Char('\t'), 2, 2);
    EXPECT_EQ(notices.at(2), QStringLiteral("练习结束!\n\n下一步") + stepOneDescription);
    EXPECT_EQ(timerAtNotice, std::vector<bool>{false});

    // The record holds the pages finished: page 1 and the last page.
    const QStringList records = historyFiles(folder.file("history"));
    ASSERT_EQ(records.size(), 1);
    QStringList lines = historyLines(first) + historyLines(last);
    lines << QStringLiteral("耗时:") + clockText(5) + QStringLiteral("   速度") + speedText(checkedAtTick, 5);
    expectRecord(folder.readBytes(QStringLiteral("history/") + records.first()), lines);

    // Step 1 follows; the article list no longer names the article.
    const QString stepOne = withoutLineBreaks(bundledText(QStringLiteral("step/st1.txt")));
    EXPECT_EQ(w->ddlb_1->Text(), steps.at(1).trimmed().section(QLatin1Char('\t'), 1, 1));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, stepOne);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg((stepOne.size() + 19) / 20));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_FALSE(w->timerRunning());
    expectCurrentCell(1);
}

}  // namespace
