// The hint switch "显示说明": its click rearranges the panel's fixed rows and
// hands the focus to the typing grid, whose getfocus refills the panel.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QApplication>
#include <QTest>

namespace {

class HintSwitchTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnSmallData());
        loadStep(2);  // 木林森
    }

    // The learner's click: the box takes the focus, toggles, and its handler
    // gives the focus back to the grid.
    void click()
    {
        w->activateWindow();
        QTest::mouseClick(w->cbx_f1, Qt::LeftButton, {}, QPoint(8, w->cbx_f1->height() / 2));
        processEvents();
    }

    QString componentsAndCode() const
    {
        QString all;
        for (int i = 1; i <= 6; ++i)
            all += w->st_fj(i)->Text() + QLatin1Char('|');
        for (int i = 1; i <= 3; ++i)
            all += w->st_xz(i)->Text() + QLatin1Char('|');
        return all + w->st_bm->Text();
    }
};

TEST_F(HintSwitchTest, SwitchingOffBlanksTheRowsAndLeavesTheCharacter)
{
    click();
    ASSERT_TRUE(w->cbx_f1->Checked());
    w->text.key_tips.clear();
    moveTo(2);  // 林: a secondary decomposition
    ASSERT_TRUE(w->st_hz2->Visible());
    const QString pinyin = w->st_py->Text();

    click();

    ASSERT_FALSE(w->cbx_f1->Checked());
    for (pf::StaticText* label : {w->st_hz2, w->st_line, w->st_step1, w->st_step2, w->st_step3})
        EXPECT_FALSE(label->Visible()) << qPrintable(label->Name());
    EXPECT_EQ(componentsAndCode(), QStringLiteral("|||||||||"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_EQ(w->st_py->Text(), pinyin);
    EXPECT_TRUE(w->dw_1->HasFocus());
}

TEST_F(HintSwitchTest, SwitchingOnRefillsThePanelForTheCurrentCell)
{
    w->text.key_tips.clear();
    moveTo(2);
    moveTo(1);  // 木: no secondary decomposition
    ASSERT_FALSE(w->cbx_f1->Checked());

    click();

    ASSERT_TRUE(w->cbx_f1->Checked());
    EXPECT_TRUE(w->dw_1->HasFocus());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("木"));
    EXPECT_TRUE(w->st_step1->Visible());
    EXPECT_TRUE(w->st_fj1->Visible());
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("木"));
    // The refill hides the marker again: 木 has no second decomposition.
    EXPECT_FALSE(w->st_line->Visible());
    EXPECT_FALSE(w->st_hz2->Visible());
}

TEST_F(HintSwitchTest, SwitchingOnAfterTheLastCellOnlyShowsTheCaptions)
{
    w->grid.ll_colname = 21;
    w->grid.ls_colname = QStringLiteral("as_code21");
    w->st_hz1->SetText(QStringLiteral("明"));
    w->st_fj1->SetText(QString());

    click();

    EXPECT_TRUE(w->st_step1->Visible());
    EXPECT_TRUE(w->st_step3->Visible());
    EXPECT_TRUE(w->st_line->Visible());
    EXPECT_TRUE(w->st_hz2->Visible());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("明"));
    EXPECT_EQ(w->st_fj1->Text(), QString());
}

TEST_F(HintSwitchTest, LoadingStepSixTurnsTheSwitchOff)
{
    click();
    ASSERT_TRUE(w->cbx_f1->Checked());
    ASSERT_TRUE(w->st_step1->Visible());

    loadStep(6);

    EXPECT_FALSE(w->cbx_f1->Checked());
    EXPECT_FALSE(w->st_step1->Visible());
    EXPECT_FALSE(w->st_line->Visible());
    EXPECT_EQ(w->st_bm->Text(), QString());
}

}  // namespace
