// The administration window: the administrator gate, the list of code-table
// files, loading and reloading the store, the edit masks.

#include "support/param_names.h"
#include "tools_admin_support.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

// Counts the administration windows that exist as widgets, shown or hidden, whatever
// app->adminWindow() reports. This tells a window that was destroyed from one that was merely
// hidden or forgotten.
int adminWidgets()
{
    // A widget released with deleteLater stays in allWidgets until its deferred delete event is
    // handled. Without this line a closed window could still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<w_admin*>(widget))
            ++n;
    return n;
}

// The order of the rows lets the tests tell three orders apart: abc, a, ab, b, abcd in the file;
// a, b, ab, abc, abcd after loading; a, ab, abc, abcd, b after the shared-codes report. The flag-2
// row 丁 is not loaded, which leaves five rows.
const std::vector<TableRow> SmallTable = {
    {"甲", "abc"}, {"乙", "a"}, {"丙", "ab"}, {"丁", "x", "2"}, {"戊", "b"}, {"己", "abcd"},
};

}  // namespace

// ---- the gate ----------------------------------------------------------------------

struct GateCase {
    const char* name;
    std::optional<QString> settings;   // config.ini content; nullopt: no file
};

class ToolsAdminGateTest : public AdminWindowFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ToolsAdminGateTest, AnythingButTrueWarnsAndLeavesNoWindow)
{
    const GateCase& c = GetParam();
    // SetUp has already written a config.ini with true, so the case without a file has to remove
    // it.
    if (c.settings)
        folder.writeGb("config.ini", *c.settings);
    else
        folder.remove("config.ini");
    start();
    // Settings and box count are taken after the start, so that whatever the start itself writes
    // or shows is not put down to the double click.
    const QByteArray settingsBefore = folder.readBytes("config.ini");
    const size_t boxesBefore = fake.messages->requests.size();

    doubleClick(w->p_qr);

    ASSERT_EQ(fake.messages->requests.size(), boxesBefore + 1);
    const pf::MessageRequest& box = fake.messages->last();
    EXPECT_EQ(box.title, QStringLiteral("警告"));
    EXPECT_EQ(box.text, QStringLiteral("别到处乱点！"));
    EXPECT_EQ(box.icon, pf::Icon::Information);
    EXPECT_EQ(box.buttons, pf::Buttons::OK);
    EXPECT_EQ(app->adminWindow(), nullptr);
    // A null adminWindow() alone would not rule out a window that was created and left behind; the
    // widget count does.
    EXPECT_EQ(adminWidgets(), 0);
    EXPECT_EQ(folder.readBytes("config.ini"), settingsBefore);
    // The practice is left as it was.
    EXPECT_EQ(app->practiceWindow(), w);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ToolsAdminGateTest,
    ::testing::Values(GateCase{"NoFile", std::nullopt},
                      GateCase{"NoSection", QString("[UI]\r\nFontSize=12\r\n")},
                      GateCase{"NoKey", QString("[Save]\r\nEnabled=true\r\n")},
                      GateCase{"OtherCase", QString("[Save]\r\nAdministrator=True\r\n")},
                      GateCase{"Upper", QString("[Save]\r\nAdministrator=TRUE\r\n")},
                      GateCase{"False", QString("[Save]\r\nAdministrator=false\r\n")},
                      GateCase{"Empty", QString("[Save]\r\nAdministrator=\r\n")},
                      GateCase{"Word", QString("[Save]\r\nAdministrator=null\r\n")}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

class ToolsAdminWindowTest : public AdminWindowFixture {};

TEST_F(ToolsAdminWindowTest, TrueOpensTheWindowWithoutABoxAndWritesNoFile)
{
    // The steps of openOn are done one by one here, because the settings and the box count must be
    // recorded between the start and the double click.
    writeTable("searchf3.psr", SmallTable);
    start();
    const QByteArray settingsBefore = folder.readBytes("config.ini");
    const size_t boxesBefore = fake.messages->requests.size();

    admin = openAdmin();

    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->isVisible());
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("管理员工具"));
    EXPECT_EQ(fake.messages->requests.size(), boxesBefore);
    EXPECT_EQ(folder.readBytes("config.ini"), settingsBefore);
    EXPECT_EQ(admin->ddlb_psr->Text(), QStringLiteral("searchf3.psr"));
    // Base-edition rows only, shortest codes first (rows of one length in file order).
    EXPECT_EQ(storeCodes(), (QStringList{"a", "b", "ab", "abc", "abcd"}));
    // The initial values of the fields the reports read.
    EXPECT_EQ(admin->sle_double->Text(), QStringLiteral("veiou"));
    EXPECT_EQ(admin->em_code->Text(), QStringLiteral("agt"));
    EXPECT_EQ(admin->em_len->Text(), QStringLiteral("500"));
    EXPECT_TRUE(admin->cbx_4->Checked());
    EXPECT_EQ(admin->st_c->Text(), QString());
    EXPECT_EQ(admin->mle_input->Text(), QString());
}

TEST_F(ToolsAdminWindowTest, ListsEveryCodeTableFileInNameOrderWithTheDefaultChosen)
{
    writeTable("searchf3.psr", SmallTable);
    writeTable("alpha.psr", {{"子", "zz"}});
    writeTable("zeta.PSR", {{"丑", "yy"}});
    folder.writeUtf8("notes.txt", "x");
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);

    // The extension is matched without regard to case, so zeta.PSR is listed, while notes.txt is
    // not. Entries count from 1, which makes index 2 the default searchf3.psr.
    ASSERT_EQ(admin->ddlb_psr->TotalItems(), 3);
    EXPECT_EQ(admin->ddlb_psr->Text(1), QStringLiteral("alpha.psr"));
    EXPECT_EQ(admin->ddlb_psr->Text(2), QStringLiteral("searchf3.psr"));
    EXPECT_EQ(admin->ddlb_psr->Text(3), QStringLiteral("zeta.PSR"));
    EXPECT_EQ(admin->ddlb_psr->SelectedIndex(), 2);
    EXPECT_EQ(admin->ds_point->RowCount(), 5);
}

TEST_F(ToolsAdminWindowTest, AChoiceTakesEffectOnlyAtReload)
{
    writeTable("alpha.psr", {{"子", "zz"}, {"丑", "y"}, {"寅", "yy", "2"}});
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);

    // Choosing an entry leaves the store alone: it keeps the five rows of searchf3.psr, and
    // reports go on using them until cb_reset loads the chosen file.
    choose(admin->ddlb_psr, 1);
    EXPECT_EQ(admin->ds_point->RowCount(), 5);
    click(admin->cb_double);
    EXPECT_EQ(lines().size(), 235);

    click(admin->cb_reset);
    EXPECT_EQ(storeCodes(), (QStringList{"y", "zz"}));
    typeInto(admin->sle_double, "z");
    click(admin->cb_double);
    EXPECT_TRUE(lines().contains(QStringLiteral("zz    子")));
}

TEST_F(ToolsAdminWindowTest, WithoutTheDefaultTableNothingIsChosenAndTheStoreStaysEmpty)
{
    writeTable("alpha.psr", {{"子", "zz"}});
    start();
    folder.remove("searchf3.psr");   // the practice window has loaded it already
    admin = openAdmin();
    ASSERT_NE(admin, nullptr);

    // An index of 0 means that nothing is chosen. alpha.psr is listed but not taken in place of
    // the missing default.
    EXPECT_EQ(admin->ddlb_psr->TotalItems(), 1);
    EXPECT_EQ(admin->ddlb_psr->SelectedIndex(), 0);
    EXPECT_EQ(admin->ddlb_psr->Text(), QString());
    EXPECT_EQ(admin->ds_point->RowCount(), 0);

    click(admin->cb_reset);   // the path names only the folder
    EXPECT_EQ(admin->ds_point->RowCount(), 0);
    typeInto(admin->sle_double, "a");
    click(admin->cb_double);
    EXPECT_EQ(lines().size(), 51);
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("简码：0 / 空码：51"));
}

TEST_F(ToolsAdminWindowTest, ADamagedTableGivesAnEmptyStoreAndNoMessage)
{
    // The list is filled only at opening: the file is there before.
    folder.writeBytes("broken.psr", QByteArray("\x00\x01\xff\xfe garbage", 12));
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    choose(admin->ddlb_psr, entryOf(admin->ddlb_psr, "broken.psr"));
    ASSERT_EQ(admin->ddlb_psr->Text(), QStringLiteral("broken.psr"));
    const size_t boxes = fake.messages->requests.size();

    click(admin->cb_reset);

    EXPECT_EQ(admin->ds_point->RowCount(), 0);
    // These three reports list rows of the store and must cope with one that has none. The
    // two-letter list is left out, since it would still list its empty pairs.
    click(admin->cb_v);
    click(admin->cb_check);
    click(admin->cb_s);
    EXPECT_EQ(admin->mle_input->Text(), QString());
    EXPECT_EQ(fake.messages->requests.size(), boxes);
}

TEST_F(ToolsAdminWindowTest, ReloadBringsBackTheOrderByCodeLength)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    click(admin->cb_check);
    EXPECT_EQ(storeCodes(), (QStringList{"a", "ab", "abc", "abcd", "b"}));

    click(admin->cb_reset);
    EXPECT_EQ(storeCodes(), (QStringList{"a", "b", "ab", "abc", "abcd"}));
}

TEST_F(ToolsAdminWindowTest, OpeningAgainBringsTheSameWindowWithoutRunningItsOpenEvent)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    // The sorted store and the removed file would give away a second run of the open event:
    // loading again could not bring these rows back in this order. The typed text shows that the
    // box was not reset either.
    click(admin->cb_check);   // store now in code order
    typeInto(admin->mle_input, "kept");
    folder.remove("searchf3.psr");

    w_admin* again = openAdmin();

    EXPECT_EQ(again, admin);
    EXPECT_EQ(admin->mle_input->Text(), QStringLiteral("kept"));
    EXPECT_EQ(storeCodes(), (QStringList{"a", "ab", "abc", "abcd", "b"}));
    EXPECT_EQ(adminWidgets(), 1);
}

TEST_F(ToolsAdminWindowTest, ClosingReleasesTheWindowAndTheNextOpeningStartsAfresh)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    typeInto(admin->em_len, "7");
    admin->close();
    // adminWidgets delivers the deferred delete, so the object behind admin is gone from here on.
    // The pointer must not be used until openAdmin sets it again.
    EXPECT_EQ(adminWidgets(), 0);
    EXPECT_EQ(app->adminWindow(), nullptr);

    admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->em_len->Text(), QStringLiteral("500"));
}

TEST_F(ToolsAdminWindowTest, ReportsWorkAfterThePracticeWindowHasClosed)
{
    openOn({{"甲", "v^"}, {"乙", "av"}});
    ASSERT_NE(admin, nullptr);
    // The administration window keeps its own store, ds_point, and outlives the practice window.
    // It has to be opened first, because openAdmin needs the QR picture of w.
    closeWindow();
    ASSERT_EQ(app->adminWindow(), admin);

    click(admin->cb_v);
    EXPECT_EQ(lines(), (QStringList{"v  甲", "av  乙"}));
}

// ---- edit masks ----------------------------------------------------------------------

TEST_F(ToolsAdminWindowTest, PatternFieldTakesFiveCharactersInLowerCase)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    // The field starts with "agt", which would take up three of its five places. Of the seven keys
    // that follow, D and E then find it full.
    admin->em_code->clear();
    QTest::keyClicks(admin->em_code, "AB*c?DE");
    EXPECT_EQ(admin->em_code->Text(), QStringLiteral("ab*c?"));
}

TEST_F(ToolsAdminWindowTest, LimitFieldTakesSixDigitsAndSpins)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    pf::SingleLineEdit* field = admin->em_len;
    // Hides the fixture's click within this test. It sends a mouse click to the middle of a given
    // widget, which serves the arrow buttons too and gives the field the focus that the key
    // presses need.
    auto click = [this](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        processEvents();
    };
    click(field);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    // The x and the minus sign are dropped without using up a place; the digits 1 to 6 fill the
    // field and 7 to 9 are refused.
    typeKeys("1x2-3456789");
    EXPECT_EQ(field->Text(), QStringLiteral("123456"));

    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys("0");
    pressKey(Qt::Key_Down);
    EXPECT_EQ(field->Text(), QStringLiteral("0"));
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(field->Text(), QStringLiteral("2"));

    // A spin control: its arrows are seen at the field's right edge, beside
    // the text, and step the number.
    auto* up = field->findChild<QToolButton*>(QStringLiteral("spinUp"));
    auto* down = field->findChild<QToolButton*>(QStringLiteral("spinDown"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    for (QToolButton* arrow : {up, down}) {
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_TRUE(field->rect().contains(arrow->geometry()));
        EXPECT_GT(arrow->geometry().left(), field->width() / 2);
        // The right text margin must keep the text clear of the arrow: the text area may reach at
        // most two pixels past the arrow's left edge.
        EXPECT_LE(field->width() - field->textMargins().right(), arrow->geometry().left() + 2);
    }
    EXPECT_EQ(up->arrowType(), Qt::UpArrow);
    EXPECT_EQ(down->arrowType(), Qt::DownArrow);
    EXPECT_LT(up->geometry().top(), down->geometry().top());
    // The keys left 2 in the field, so three clicks up give 5 and one down gives 4. The six clicks
    // down that follow are two more than needed and must stop at 0.
    click(up);
    click(up);
    click(up);
    EXPECT_EQ(field->Text(), QStringLiteral("5"));
    click(down);
    EXPECT_EQ(field->Text(), QStringLiteral("4"));
    for (int i = 0; i < 6; ++i)
        click(down);
    EXPECT_EQ(field->Text(), QStringLiteral("0"));
    EXPECT_TRUE(field->hasFocus());
}

struct LimitCase {
    const char* text;
    long limit;   // with a store of 5 rows
};

class ToolsAdminLimitTest : public AdminWindowFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ToolsAdminLimitTest, RowLimitFromTheField)
{
    openOn(SmallTable);
    ASSERT_NE(admin, nullptr);
    typeInto(admin->em_len, GetParam().text);
    EXPECT_EQ(admin->rowLimit(), GetParam().limit);
}

// An empty text and 0 stand for the row count, here 5. Larger numbers are capped at 32767 but not
// cut to the row count, so 500 stays 500. Leading zeros do not matter, and "12ab" counts as 12.
INSTANTIATE_TEST_SUITE_P(Texts, ToolsAdminLimitTest,
                         ::testing::Values(LimitCase{"500", 500}, LimitCase{"0", 5}, LimitCase{"", 5},
                                           LimitCase{"000003", 3}, LimitCase{"32767", 32767},
                                           LimitCase{"32768", 32767}, LimitCase{"999999", 32767},
                                           LimitCase{"12ab", 12}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return test_names::spelled(info.param.text) + "_Gives_" + std::to_string(info.param.limit);
                         });
