// A practice character "*" that has a row of its own in the code table is a
// character like any other: arriving at it with the switch on, F1 with the
// switch off, the key-character reminder, Backspace into its cell and the
// grid's getfocus show its whole decomposition. The character-alone form
// still shows it (or nothing, for an empty panel character) with the rows
// hidden.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QStringList>

#include <ostream>

namespace {

const QString kTitle = QStringLiteral("Quilbo提醒");
const QString kLead = QStringLiteral("拆分重点字，请看以下提示或右边红字说明！");
const QString kStar = QStringLiteral("*");

class StarCharacterTest : public PracticeWindowTest {
protected:
    // The small data set with a row for "*"; step 2 is "木*林", and "*" is
    // the one key character of the step when asked.
    void startWith(bool switchOn, bool starIsKeyCharacter)
    {
        folder.writeSmallData();
        folder.writeBytes("searchf3.psr", folder.readBytes("searchf3.psr") +
                                              QStringLiteral("*\tzx\t1\t/1星号说明\t十一\txing1\n").toUtf8());
        folder.writeGb("step/st2.txt", QStringLiteral("木*林"));
        folder.writeGb("step/Keytips.txt", starIsKeyCharacter ? QStringLiteral("明\r\n*") : QStringLiteral("明"));
        start();
        ASSERT_NE(w, nullptr);
        setChecked(w->cbx_f1, switchOn);
        loadStep(2);
        ASSERT_EQ(w->text.ls_string, QStringLiteral("木*林"));
        fake.messages->requests.clear();
    }

    // The grid receives the focus again as the learner gives it back: a
    // click on 快捷键提示 takes it, and the closed box leaves it with the grid.
    void focusAwayAndBack()
    {
        w->activateWindow();
        processEvents();
        click(w->cb_help);
        ASSERT_TRUE(w->dw_1->HasFocus());
    }

    QStringList reminders() const { return boxes(kTitle); }

    // The character, its pinyin and remark, then every decomposition row:
    // its text and "+" when shown, "-" when hidden.
    QString panel() const
    {
        QString all = w->st_hz1->Text() + QLatin1Char('(') + w->st_py->Text() + QStringLiteral(") ") +
                      w->st_fjsm->Text() + QLatin1Char('|');
        for (pf::StaticText* label : {w->st_step1, w->st_fj1, w->st_fj2, w->st_fj3, w->st_fj6, w->st_step2,
                                      w->st_xz1, w->st_xz2, w->st_xz3, w->st_step3, w->st_bm})
            all += label->Text() + (label->Visible() ? QLatin1Char('+') : QLatin1Char('-')) + QLatin1Char(' ');
        return all;
    }

    // The whole decomposition of "*" as its row gives it: components 十 and
    // 一, the same two as roots, the code "zx".
    static QString starDecomposition()
    {
        return QStringLiteral("*(xing1) 星号说明|1.分解:+ 十+ 一+ + + 2.提取:+ 十+ 一+ + 3.编码:+ z x  + ");
    }
};

enum class Path { Arrival, F1, Backspace, GetFocus };

struct StarCase {
    const char* name;
    bool switchOn;
    bool keyCharacter;  // "*" in the key-characters text: one reminder on arrival
    Path path;
};

void PrintTo(const StarCase& c, std::ostream* os)
{
    *os << c.name;
}

class StarDecompositionTest : public StarCharacterTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarDecompositionTest, ShowsTheWholeDecompositionOfStar)
{
    const StarCase& c = GetParam();
    startWith(c.switchOn, c.keyCharacter);

    pressKey(Qt::Key_Return);  // an empty cell 1 is passed; cell 2 holds "*"
    ASSERT_EQ(w->grid.ll_colname, 2);
    switch (c.path) {
    case Path::Arrival:
        break;
    case Path::F1:
        ASSERT_FALSE(w->st_fj1->Visible());
        pressKey(Qt::Key_F1);
        break;
    case Path::Backspace:
        pressKey(Qt::Key_Return);  // cell 3: 林
        ASSERT_EQ(w->grid.ll_colname, 3);
        ASSERT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
        pressKey(Qt::Key_Backspace);
        ASSERT_EQ(w->grid.ll_colname, 2);
        break;
    case Path::GetFocus:
        w->hints.f_hzfj(QStringLiteral("林"));  // the panel shows another character
        focusAwayAndBack();
        break;
    }

    EXPECT_EQ(panel(), starDecomposition());
    if (c.keyCharacter) {
        const QString breaks = c.switchOn ? QStringLiteral("\n\n") : QStringLiteral("\n");
        EXPECT_EQ(reminders(), QStringList{kLead + breaks + QStringLiteral("*(xing1)\n星号说明")});
    } else {
        EXPECT_TRUE(reminders().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StarDecompositionTest,
    ::testing::Values(StarCase{"ArrivalWithTheSwitchOn", true, false, Path::Arrival},
                      StarCase{"F1WithTheSwitchOff", false, false, Path::F1},
                      StarCase{"AfterTheReminderWithTheSwitchOff", false, true, Path::Arrival},
                      StarCase{"AfterTheReminderWithTheSwitchOn", true, true, Path::Arrival},
                      StarCase{"BackspaceIntoItsCellWithTheSwitchOn", true, false, Path::Backspace},
                      StarCase{"GetFocusWithTheSwitchOn", true, false, Path::GetFocus}),
    test_names::ByName{});

TEST_F(StarCharacterTest, TheCharacterAloneFormStillHidesTheRows)
{
    startWith(false, false);
    // "*" with its pinyin and remark, every decomposition row hidden.
    const auto expectAlone = [this] {
        EXPECT_EQ(w->st_hz1->Text(), kStar);
        EXPECT_EQ(w->st_py->Text(), QStringLiteral("xing1"));
        EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("星号说明"));
        EXPECT_FALSE(panel().contains(QLatin1Char('+'))) << qPrintable(panel());
    };

    // Arrival with the switch off, after F1 had shown the rows.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_F1);
    ASSERT_TRUE(w->st_fj1->Visible());
    pressKey(Qt::Key_Return);  // 林
    pressKey(Qt::Key_Backspace);  // back into the "*" cell
    expectAlone();

    // getfocus keeps the character and hides the rows.
    pressKey(Qt::Key_F1);
    ASSERT_TRUE(w->st_fj1->Visible());
    focusAwayAndBack();
    expectAlone();

    // An empty cell: the panel's character is empty, and getfocus keeps it
    // empty (it never shows "*" for nothing).
    moveTo(4);
    EXPECT_EQ(w->st_hz1->Text(), QString());
    focusAwayAndBack();
    EXPECT_EQ(w->st_hz1->Text(), QString());
    EXPECT_FALSE(w->st_fj1->Visible());
    EXPECT_FALSE(w->st_bm->Visible());
    EXPECT_TRUE(reminders().isEmpty());
}

}  // namespace
