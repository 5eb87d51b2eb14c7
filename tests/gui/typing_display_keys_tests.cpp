// The grid's display keys F1, F6, F7, F8 and F9, pressed as real keys: they
// change what the learner sees, never what is typed or counted.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

class DisplayKeysTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnSmallData());
        loadStep(2);  // 木林森
        ASSERT_TRUE(w->dw_1->HasFocus());
    }

    QString describe(const char* prefix, int cell, const char* property) const
    {
        return w->dw_1->Describe(QLatin1String(prefix) + QString::number(cell) + QLatin1String(property));
    }

    // The value every cell has, or "mixed".
    QString allCells(const char* prefix, const char* property) const
    {
        // Cell 1 is the reference for cells 2 to 20. One odd cell turns the answer into "mixed",
        // which equals no face or height expected here, so a single comparison covers the whole
        // page.
        const QString first = describe(prefix, 1, property);
        for (int i = 2; i <= 20; ++i)
            if (describe(prefix, i, property) != first)
                return QStringLiteral("mixed");
        return first;
    }

    // What the practice state says, to see that no key touched it.
    QString practiceState() const
    {
        // The call with two arguments fills %4 and %5 together; the later ones take the lowest
        // place left, %6 and then %7. A new value therefore has to be added in the order of its
        // number.
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(w->grid.ll_hznum)
            .arg(w->grid.ll_truenum)
            .arg(w->grid.ll_colname)
            .arg(w->grid.ls_colname, w->text.ls_time)
            .arg(w->dw_1->GetColumnName())
            .arg(w->dw_filter->isVisible());
    }
};

TEST_F(DisplayKeysTest, F7CyclesTheFacesOfTargetsAndEntryCellsButNotTheSmallFields)
{
    const QString before = practiceState();
    const QString smallFace = allCells("as_hz", ".Font.Face");
    const QStringList expected = {QStringLiteral("黑体"), QStringLiteral("微软雅黑"), QStringLiteral("宋体")};
    // The expected list holds the faces after each press, so it fits only a start at 宋体: 宋体 to 黑体,
    // to 微软雅黑, and back to 宋体 on the third press.
    ASSERT_EQ(allCells("as_chinese", ".Font.Face"), QStringLiteral("宋体"));
    for (const QString& face : expected) {
        pressKey(Qt::Key_F7);
        EXPECT_EQ(allCells("as_chinese", ".Font.Face"), face);
        EXPECT_EQ(allCells("as_code", ".Font.Face"), face);
        EXPECT_EQ(allCells("as_hz", ".Font.Face"), smallFace);
    }
    EXPECT_EQ(practiceState(), before);
}

TEST_F(DisplayKeysTest, F7DecidesEachCellByItsOwnFace)
{
    // The page now holds four different faces, so one press shows whether each cell moves on from
    // its own. Cell 1 goes from 宋体 to 黑体, cell 4 from 微软雅黑 to 宋体, and Courier, which is outside
    // the cycle, goes to 微软雅黑 just as 黑体 does.
    w->dw_1->Modify(QStringLiteral("as_chinese3.Font.Face='Courier'"));
    w->dw_1->Modify(QStringLiteral("as_chinese4.Font.Face='微软雅黑'"));
    w->dw_1->Modify(QStringLiteral("as_chinese5.Font.Face='黑体'"));

    pressKey(Qt::Key_F7);

    EXPECT_EQ(describe("as_chinese", 1, ".Font.Face"), QStringLiteral("黑体"));
    EXPECT_EQ(describe("as_chinese", 3, ".Font.Face"), QStringLiteral("微软雅黑"));
    // Only the target of cell 3 was modified, yet its entry cell gets the same new face: entry
    // cells follow the target with their number.
    EXPECT_EQ(describe("as_code", 3, ".Font.Face"), QStringLiteral("微软雅黑"));
    EXPECT_EQ(describe("as_chinese", 4, ".Font.Face"), QStringLiteral("宋体"));
    EXPECT_EQ(describe("as_chinese", 5, ".Font.Face"), QStringLiteral("微软雅黑"));
}

TEST_F(DisplayKeysTest, F8AndF9ChangeOnlyTheTargetHeights)
{
    const QString before = practiceState();
    const QString codeHeight = allCells("as_code", ".Font.Height");
    const QString smallHeight = allCells("as_hz", ".Font.Height");

    // Heights are negative point sizes, so smaller text means a number nearer to 0. From -20, F8
    // gives -19, and two presses of F9 lead through -20 to -21.
    pressKey(Qt::Key_F8);
    EXPECT_EQ(allCells("as_chinese", ".Font.Height"), QStringLiteral("-19"));
    pressKey(Qt::Key_F9);
    pressKey(Qt::Key_F9);
    EXPECT_EQ(allCells("as_chinese", ".Font.Height"), QStringLiteral("-21"));

    EXPECT_EQ(allCells("as_code", ".Font.Height"), codeHeight);
    EXPECT_EQ(allCells("as_hz", ".Font.Height"), smallHeight);
    EXPECT_EQ(practiceState(), before);
}

struct BoundCase {
    const char* start;     // height of every target before
    // 119 is sent as F8 and any other value as F9; the table uses 120 for the latter.
    int key;
    int presses;
    const char* expected;
};

class HeightBoundTest : public DisplayKeysTest, public ::testing::WithParamInterface<BoundCase> {};

// A height of 0 or more (only a hand-edited setting gives one) is first taken
// as the points the cell is drawn in: 0 draws the design size of 20 points, a
// positive n draws n points.
TEST_P(HeightBoundTest, TargetsStayBetweenEightAndSeventyTwoPoints)
{
    for (int i = 1; i <= 20; ++i)
        w->dw_1->Modify(QStringLiteral("as_chinese%1.Font.Height='%2'").arg(i).arg(QLatin1String(GetParam().start)));
    for (int n = 0; n < GetParam().presses; ++n)
        pressKey(GetParam().key == 119 ? Qt::Key_F8 : Qt::Key_F9);
    EXPECT_EQ(allCells("as_chinese", ".Font.Height"), QLatin1String(GetParam().expected));
    // The stored height and the font really used for drawing must agree, with the sign turned
    // round: "-9" has to draw 9 points.
    EXPECT_EQ(w->dw_1->cellFont(QStringLiteral("as_chinese7")).pointSizeF(),
              -QString::fromLatin1(GetParam().expected).toDouble());
}

// The step is taken before the bound is applied. From -100, F8 makes 99 points and the bound then
// gives 72; bounding first would end at 71. In the same way 3 becomes 4 and then 8, not 9. From
// -20, eleven presses of F8 reach 9 points, the twelfth reaches 8, and thirty still leave 8.
INSTANTIATE_TEST_SUITE_P(Table, HeightBoundTest,
                         ::testing::Values(BoundCase{"-20", 119, 11, "-9"},
                                           BoundCase{"-20", 119, 12, "-8"},
                                           BoundCase{"-20", 119, 30, "-8"},  // not 0 or above
                                           BoundCase{"-70", 120, 2, "-72"},
                                           BoundCase{"-72", 120, 5, "-72"},
                                           BoundCase{"-100", 119, 1, "-72"},  // a hand-written size
                                           BoundCase{"12", 120, 1, "-13"},    // 12 points, one larger
                                           BoundCase{"12", 119, 1, "-11"},
                                           BoundCase{"0", 120, 1, "-21"},     // the design size
                                           BoundCase{"0", 119, 1, "-19"},
                                           BoundCase{"3", 120, 1, "-8"},      // 4 points, brought into the bound
                                           BoundCase{"2147483647", 119, 1, "-72"},
                                           BoundCase{"72", 120, 1, "-72"}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) {
                             const BoundCase& c = info.param;
                             // A minus sign is not allowed in a test name, so the start height is
                             // spelled out. The key and the number of presses keep names unique,
                             // as three rows start at -20 with F8.
                             return "From_" + test_names::spelled(c.start) + (c.key == 119 ? "_F8_" : "_F9_") +
                                    std::to_string(c.presses) + "Times";
                         });

TEST_F(DisplayKeysTest, F1ShowsTheDecompositionOnceWhileTheSwitchIsOff)
{
    setChecked(w->cbx_f1, false);
    w->text.key_tips.clear();
    w->hints.f_hzfj(QStringLiteral("木"), Hints::CharacterAlone);
    ASSERT_FALSE(w->st_fj1->Visible());
    const QString before = practiceState();

    pressKey(Qt::Key_F1);  // cell 1: 木
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("木"));
    EXPECT_TRUE(w->st_fj1->Visible());
    EXPECT_TRUE(w->st_step1->Visible());
    EXPECT_FALSE(w->cbx_f1->Checked());
    EXPECT_EQ(practiceState(), before);

    // The next cell shows its character alone again.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_FALSE(w->st_fj1->Visible());
}

TEST_F(DisplayKeysTest, F1DoesNothingWhileTheSwitchIsOn)
{
    setChecked(w->cbx_f1, true);
    w->hints.f_hzfj(QStringLiteral("明"), Hints::CharacterAlone);

    pressKey(Qt::Key_F1);

    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("明"));
    EXPECT_FALSE(w->st_fj1->Visible());
}

TEST_F(DisplayKeysTest, F6StartsTheFontTunerAndNothingElse)
{
    const QString before = practiceState();
    // The start is made to fail so that the test also proves that no message box follows a
    // failure.
    fake.desktop->fontTunerResult = false;  // a system without one

    pressKey(Qt::Key_F6);

    EXPECT_EQ(fake.desktop->fontTunerCount, 1);
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(practiceState(), before);
}

TEST_F(DisplayKeysTest, FaceAndSizeOfCellFourAreSavedAtClose)
{
    pressKey(Qt::Key_F7);
    pressKey(Qt::Key_F9);
    pressKey(Qt::Key_F9);
    ASSERT_EQ(describe("as_chinese", 4, ".Font.Face"), QStringLiteral("黑体"));
    // Two presses of F9 from -20 give -22; these checked values are the ones looked for in the
    // settings file.
    ASSERT_EQ(describe("as_chinese", 4, ".Font.Height"), QStringLiteral("-22"));
    const QString ini = folder.file("config.ini");

    // The settings are read only after this, since closing the window is what saves them.
    closeWindow();

    EXPECT_EQ(pf::ProfileString(ini, QStringLiteral("UI"), QStringLiteral("FontFace"), QString()),
              QStringLiteral("黑体"));
    EXPECT_EQ(pf::ProfileString(ini, QStringLiteral("UI"), QStringLiteral("FontSize"), QString()),
              QStringLiteral("-22"));
}

}  // namespace
