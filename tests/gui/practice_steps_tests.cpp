// Loading the step files and the steps: the step list, the step texts, the
// review step and what a load leaves in the practice state.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QSet>

namespace {

class PracticeStepTest : public PracticeWindowTest {
protected:
    QString targets() const
    {
        QString page;
        for (int i = 1; i <= 20; ++i)
            page += w->dw_1->GetItemString(1, QStringLiteral("as_chinese%1").arg(i)).value_or(QStringLiteral("?"));
        return page;
    }
    QStringList stepEntries() const
    {
        QStringList entries;
        for (int i = 1; i <= w->ddlb_1->TotalItems(); ++i)
            entries << w->ddlb_1->Text(i);
        return entries;
    }
};

TEST_F(PracticeStepTest, StartShowsTheFirstStepWithItsExplanationAndHint)
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->text.ll_flen, 4);
    EXPECT_EQ(w->text.ll_page, 1);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共1页"));
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("练习横竖"));
    EXPECT_EQ(targets(), QStringLiteral("一二三十"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("一"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("yi1"));
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("横"));
    EXPECT_TRUE(w->dw_sm->IsSelected(1));
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("横竖撇点\n四种笔画"));
    EXPECT_FALSE(w->p_jwb->Visible());
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_GT(w->dw_1->TabOrder(QStringLiteral("as_code1")), 0);
    for (int i = 2; i <= 20; ++i)
        EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code%1").arg(i)), 0) << i;
    EXPECT_EQ(w->text.ls_word.size(), 7);
    EXPECT_EQ(w->text.key_tips, QStringLiteral("林\r\n明"));
}

TEST_F(PracticeStepTest, StepListHoldsTheNamesInTableOrderThenOneEmptyEntry)
{
    folder.writeSmallData();
    // The heading is skipped even when it looks like a row; no sorting.
    folder.writeUtf8("explain/explain.txt",
                     "2\t像一行\t\t1\r\n"
                     "2\t第二步\t二\t2\r\n"
                     "1\t第一步\t一\t1\r\n"
                     "3\t第三步\t三\t3");  // no line end after the last row
    start();
    EXPECT_EQ(stepEntries(), (QStringList{"第二步", "第一步", "第三步", ""}));
    // Entry 1 is loaded at start: the row numbered 2.
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
}

TEST_F(PracticeStepTest, PickingAStepBuildsItsTextWithoutLineBreaksAndResetsTheCounters)
{
    folder.writeSmallData();
    folder.writeGb("step/st3.txt", "人\r\n从\r众\n\n");
    folder.writeGb("step/st1.txt", QString(20, QChar(u'十')) + QStringLiteral("一二三十中文好"));
    start();
    // Step 1 typed on page 2: 一 and 二 right, cells 3 to 6 passed empty.
    fake.keyboard->forwardToReal = true;
    click(w->pb_2);
    typeKeys("a");
    pressKey(Qt::Key_Space);
    typeKeys("ab");
    pressKey(Qt::Key_Space);
    for (int i = 3; i <= 6; ++i)
        pressKey(Qt::Key_Return);
    ASSERT_EQ(w->grid.ll_hznum, 6);
    ASSERT_EQ(w->grid.ll_truenum, 2);
    ASSERT_EQ(w->grid.ll_colname, 7);
    ASSERT_EQ(w->grid.ls_colname, QStringLiteral("as_code7"));
    ASSERT_EQ(w->text.ll_pagenum, 21);
    ASSERT_EQ(w->text.ll_pageno, 2);
    loadStep(3);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从众"));
    EXPECT_EQ(w->text.ll_flen, 3);
    EXPECT_EQ(w->text.ll_pagenum, 1);
    EXPECT_EQ(w->text.ll_pageno, 1);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("人字组合"));
    EXPECT_TRUE(w->dw_sm->IsSelected(3));
    EXPECT_FALSE(w->dw_sm->IsSelected(1));
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("人字"));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(targets(), QStringLiteral("人从众"));
}

TEST_F(PracticeStepTest, AMissingStepTextGivesAnEmptyTextNotTheOneReadBefore)
{
    folder.writeSmallData();
    folder.remove("step/st3.txt");
    start();
    EXPECT_EQ(w->text.ls_word.value(2), QString());
    loadStep(2);
    loadStep(3);
    EXPECT_EQ(w->text.ls_string, QString());
    EXPECT_EQ(w->text.ll_flen, 0);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共0页"));
    EXPECT_EQ(targets(), QString());
    // Nothing to type: no cell is open.
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code1")), 0);
    // The next text opens cell 1 again.
    loadStep(1);
    EXPECT_GT(w->dw_1->TabOrder(QStringLiteral("as_code1")), 0);
}

TEST_F(PracticeStepTest, TheEmptyEntryChangesOnlyTheTimeLabelAndTheArticleList)
{
    folder.writeSmallData();
    start();
    // The article list showing an article that was not loaded is a state
    // no choice gives (choosing it loads it): set here to see it go.
    w->ddlb_3->SelectItem(2);
    startClock();
    runClock(60);
    ASSERT_EQ(w->st_time->Text(), QStringLiteral("00:01:00"));
    loadStep(w->ddlb_1->TotalItems());
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("练习横竖"));
}

// A step whose number has no practice text is refused before anything else
// changes: counters, page, explanation and description stay.
class PracticeStepRefusedTest : public PracticeStepTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PracticeStepRefusedTest, NumberOutsideOneToSixChangesNothing)
{
    folder.writeSmallData();
    folder.writeUtf8("explain/explain.txt",
                     QStringLiteral("序号\t步骤\t步骤说明\t拆字说明\r\n"
                                    "1\t第一步\t一\t1\r\n"
                                    "%1\t坏步骤\t不该显示\t6\r\n")
                         .arg(QString::fromUtf8(GetParam())));
    start();
    // Cells 1 and 2 of step 1 passed empty.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->grid.ll_hznum, 2);
    ASSERT_EQ(w->grid.ll_colname, 3);
    ASSERT_EQ(w->text.ll_pagenum, 1);
    loadStep(2);
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("一"));
    EXPECT_EQ(w->grid.ll_hznum, 2);
    EXPECT_EQ(w->grid.ll_colname, 3);
    EXPECT_FALSE(w->p_jwb->Visible());
    EXPECT_TRUE(w->dw_sm->IsSelected(1));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, PracticeStepRefusedTest, ::testing::Values("7", "0", "-1", "abc", ""),
                         [](const auto& info) { return "Number_" + test_names::spelled(info.param); });

TEST_F(PracticeStepTest, EmptyDescriptionClearsTheMessageAndEmptyTopicKeepsTheExplanation)
{
    folder.writeSmallData();
    folder.writeUtf8("explain/explain.txt",
                     "序号\t步骤\t步骤说明\t拆字说明\r\n"
                     "1\t第一步\t一\t2\r\n"
                     "2\t第二步\t\t\r\n"
                     "3\t第三步\t三\t99\r\n"
                     "4\t第四步\t四\t2.5\r\n");
    start();
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("两个木\n是林"));
    loadStep(2);
    EXPECT_EQ(w->st_message->Text(), QString());
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("两个木\n是林"));
    loadStep(3);  // a topic past the list
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("两个木\n是林"));
    EXPECT_TRUE(w->dw_sm->IsSelected(2));
    loadStep(4);  // a fraction is cut off
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("两个木\n是林"));
}

// ---- the review step -----------------------------------------------------

TEST_F(PracticeStepTest, ReviewTakesEachDistinctCharacterOnceAndKeepsFourFifths)
{
    folder.writeSmallData();
    start();
    // The source is steps 1 to 4 and 6: 16 distinct characters. Drawing
    // always the last one gives them in reverse order.
    for (long n = 16; n >= 1; --n)
        fake.random->values.push_back(n);
    loadStep(6);
    const std::vector<long> asked(fake.random->asked.begin(), fake.random->asked.end());
    std::vector<long> expectedAsked;
    for (long n = 16; n >= 1; --n)
        expectedAsked.push_back(n);
    EXPECT_EQ(asked, expectedAsked);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("文中明月日口众从人森林木"));
    EXPECT_EQ(w->text.ll_flen, 12);
    // Step text 5 never takes part.
    for (QChar c : QStringLiteral("好女子"))
        EXPECT_FALSE(w->text.ls_string.contains(c));
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("复习前面的字"));
}

TEST_F(PracticeStepTest, ReviewOfRepeatedCharactersDrawsOncePerDistinctCharacter)
{
    folder.writeSmallData();
    folder.writeGb("step/st1.txt", QString(30, QChar(0x4E00)) + "二\r\n二");
    folder.writeGb("step/st2.txt", "三三");
    folder.writeGb("step/st3.txt", "");
    folder.writeUtf8("step/st4.txt", "十");  // as GB18030 these two bytes read as UTF-8
    folder.writeGb("step/st6.txt", "木人口\n日月");
    start();
    loadStep(6);
    // 9 distinct characters, no line break among them: 7 are kept.
    EXPECT_EQ(fake.random->asked.size(), 9u);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十木人口"));
    EXPECT_EQ(QSet<QChar>(w->text.ls_string.begin(), w->text.ls_string.end()).size(), 7);
}

TEST_F(PracticeStepTest, ReviewLengthIsTheWholePartOfFourFifths)
{
    const std::vector<std::pair<QString, int>> cases = {
        {"一二三十木林森人从众", 8}, {"一二三十木林森", 5}, {"一二三十", 3}, {"一", 0}, {"", 0}};
    for (const auto& [source, expected] : cases) {
        folder.writeSmallData();
        folder.writeGb("step/st1.txt", source);
        for (const char* other : {"step/st2.txt", "step/st3.txt", "step/st4.txt", "step/st6.txt"})
            folder.writeGb(other, "");
        start();
        loadStep(6);
        EXPECT_EQ(w->text.ll_flen, expected) << qPrintable(source);
        closeWindow();
        app.reset();
    }
}

TEST_F(PracticeStepTest, ReviewUnchecksTheHintSwitchAndHidesTheDecompositionRows)
{
    folder.writeSmallData();
    folder.writeUtf8("config.ini", "[Save]\r\nHintShow=true\r\n");
    start();
    ASSERT_TRUE(w->cbx_f1->Checked());
    loadStep(3);
    EXPECT_TRUE(w->cbx_f1->Checked());
    loadStep(6);
    EXPECT_FALSE(w->cbx_f1->Checked());
    EXPECT_FALSE(w->st_step1->Visible());
    EXPECT_FALSE(w->st_line->Visible());
    EXPECT_EQ(w->st_fj1->Text(), QString());
    // The review's topic is 6: the picture and the taller panel.
    EXPECT_TRUE(w->p_jwb->Visible());
    EXPECT_EQ(w->WindowHeight(), 2700);
}

TEST_F(PracticeStepTest, ReviewKeepsCharactersOutsideTheBasicPlaneWhole)
{
    folder.writeSmallData();
    const QString wide = QString::fromUcs4(U"\U00020000\U00020001\U00020002\U00020003\U00020004");
    folder.writeUtf8("step/st1.txt", wide);
    for (const char* other : {"step/st2.txt", "step/st3.txt", "step/st4.txt", "step/st6.txt"})
        folder.writeGb(other, "");
    start();
    loadStep(6);
    EXPECT_EQ(fake.random->asked, (std::vector<long>{5, 4, 3, 2, 1}));
    // Four of the five, each one character and one cell (two UTF-16 units).
    EXPECT_EQ(w->text.ls_string, wide.left(8));
    EXPECT_EQ(w->text.ll_flen, 4);
    EXPECT_EQ(w->text.ll_page, 1);
    EXPECT_EQ(targets(), wide.left(8));
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_chinese4").value_or(QString()), wide.mid(6, 2));
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_chinese5").value_or(QStringLiteral("?")), QString());
}

}  // namespace
