// The code lookup: its opening view, the three search rules, the edition
// switch, instant display, the input's modified event (also around its
// context menu), and how it is opened and closed with the practice window.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// hz, enter3, flag, bz: codes with v, extended rows, the ideographic zero,
// and characters that mean something in an expression or a like pattern.
const char* const LookupTable =
    "hz\tenter3\tflag\tbz\thzfj\ttmp_py\n"
    "一\ta\t1\t/1横\t一\tyi1\n"
    "二\tab\t1\t\t二\ter4\n"
    "工\tab\t1\t/2\t工\tgong1\n"
    "三\tabc\t1\t\t三\tsan1\n"
    "在\taa\t2\t扩展\t在\tzai4\n"
    "百\ta_c\t1\t\t百\tbai3\n"
    "中\tej\t1\t/1\t中\tzhong1\n"
    "中\te\t2\t\t中\tzhong1\n"
    "中\tejv\t1\t\t中\tzhong1\n"
    "爱\tav\t1\t\t爱\tai4\n"
    "〇\tll\t1\t\t〇\tling2\n"
    "〇\tlv\t2\t\t〇\tling2\n"
    "\"\tzq\t1\t\t\"\tyin3\n"
    "~\tzt\t1\t\t~\tbo1\n";

class SeekTest : public PracticeWindowTest {
protected:
    // The lookup alone, as "-s" starts it, over the test code table.
    w_seek* startAlone()
    {
        folder.writeUtf8("searchf3.psr", QString::fromUtf8(LookupTable));
        start(QStringLiteral("-s"));
        seek = app->lookupWindow();
        EXPECT_NE(seek, nullptr);
        return seek;
    }

    // The rows in view, each as character followed by code.
    QStringList rows() const
    {
        QStringList out;
        for (long r = 1; r <= seek->dw_1->RowCount(); ++r)
            out << seek->dw_1->GetItemString(r, u"hz").value_or("<null>") +
                       seek->dw_1->GetItemString(r, u"enter3").value_or("<null>");
        return out;
    }

    // A search as the learner makes it: the text typed into the input, then
    // a click on 查询. The button ignores a blank input; the emptied input
    // is searched with instant display on, at the release of Backspace.
    void searchFor(const QString& text)
    {
        typeInto(seek->sle_hz, text);
        if (!text.trimmed().isEmpty()) {
            click(seek->cb_sc);
            return;
        }
        setChecked(seek->cbx_op, true);
        typeText(seek->sle_hz, text);
        QTest::keyClick(seek->sle_hz, Qt::Key_Backspace);
        processEvents();
    }

    // Text typed at the end of the input as the learner does: keys for
    // ASCII, an input-method commit for the rest.
    void typeIntoInput(const QString& text) { typeText(seek->sle_hz, text); }

    // The learner answers the edition switch's question.
    void switchEdition(int answer)
    {
        fake.messages->answers.push_back(answer);
        click(seek->cb_ff);
    }

    void focusWindow()
    {
        seek->activateWindow();
        QApplication::setActiveWindow(seek);
        seek->sle_hz->setFocus();
        processEvents();
    }

    QPointer<w_seek> seek;
};

const QStringList BaseByCode = {"一a", "百a_c", "工ab", "二ab", "三abc", "中ej", "〇ll", "\"zq", "~zt"};
const QStringList BaseByLength = {"一a", "工ab", "二ab", "中ej", "〇ll", "\"zq", "~zt", "百a_c", "三abc"};

TEST_F(SeekTest, OpensOnTheBaseEditionWithoutVCodesOrderedByCode)
{
    ASSERT_TRUE(startAlone());
    EXPECT_EQ(seek->windowTitle(), QStringLiteral("编码查询"));
    EXPECT_EQ(rows(), BaseByCode);
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f1"));
    EXPECT_FALSE(seek->cbx_op->Checked());
    EXPECT_TRUE(seek->cb_sc->Enabled());
    EXPECT_EQ(seek->sle_hz->Text(), QString());
    EXPECT_EQ(seek->cb_close->X(), -500);
    EXPECT_TRUE(seek->cb_sc->IsDefault());
    EXPECT_TRUE(seek->cb_close->IsCancel());
    EXPECT_FALSE(seek->r_1->Visible());
    EXPECT_EQ(seek->minimumSize(), seek->maximumSize());
    // Creation order of the design.
    QStringList names;
    for (const pf::ControlDesign& s : w_seek::design())
        names << s.name;
    EXPECT_EQ(names, QStringList({"cb_close", "cbx_op", "dw_1", "cb_ff", "st_3", "r_1", "sle_hz", "cb_sc"}));
}

struct SearchCase {
    const char* input;
    bool bothEditions;
    QStringList expected;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"' << (c.bothEditions ? " f2" : " f1");
}

class SeekSearchTest : public SeekTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SeekSearchTest, ChoosesTheRuleFromTheInput)
{
    ASSERT_TRUE(startAlone());
    if (GetParam().bothEditions) {
        switchEdition(1);
        ASSERT_EQ(seek->cb_ff->Text(), QStringLiteral("f2"));
    }
    searchFor(QString::fromUtf8(GetParam().input));
    EXPECT_EQ(rows(), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SeekSearchTest,
    ::testing::Values(
        // Every code begins with the empty text: the whole edition, shortest first.
        SearchCase{"", false, BaseByLength},
        SearchCase{"", true, {"一a", "中e", "在aa", "工ab", "二ab", "中ej", "〇ll", "\"zq", "~zt", "百a_c", "三abc"}},
        // The ideographic zero alone: its rows, codes with v included.
        SearchCase{"〇", false, {"〇ll"}},
        SearchCase{"〇", true, {"〇ll", "〇lv"}},
        // Followed by a blank it is an ordinary character.
        SearchCase{"〇 ", true, {"〇ll"}},
        // A lower-case v: exactly the trimmed code.
        SearchCase{"av", false, {"爱av"}},
        SearchCase{" ejv ", false, {"中ejv"}},
        SearchCase{"中v", false, {}},
        // Upper-case V is not a v: a prefix search that finds nothing.
        SearchCase{"AV", false, {}},
        // Only the first character counts.
        SearchCase{"中国", false, {"中ej"}},
        SearchCase{"中国", true, {"中e", "中ej"}},
        // A blank as the character, the trimmed text as the prefix.
        SearchCase{" ab", false, {"工ab", "二ab", "三abc"}},
        SearchCase{"a", false, BaseByLength.mid(0, 3) + QStringList{"百a_c", "三abc"}},
        // Pattern and quote characters match only themselves.
        SearchCase{"a_", false, {"百a_c"}},
        SearchCase{"a%", false, {}},
        SearchCase{"%", false, {}},
        SearchCase{"\"", false, {"\"zq"}},
        SearchCase{"~", false, {"~zt"}},
        SearchCase{"'", false, {}},
        SearchCase{"~\"", false, {"~zt"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
        // Quoted, so that its blanks are spelled too.
        return test_names::spelled(std::string("\"") + info.param.input + "\"") +
               (info.param.bothEditions ? "_InBothEditions" : "");
    });

TEST_F(SeekTest, SearchButtonIgnoresABlankInputAndReturnsTheFocus)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    for (const char* blank : {"", "   "}) {
        // The edit ends before the click (Tab on to 查询): what the input's
        // modified event shows is what the button then has to leave.
        typeInto(seek->sle_hz, QString::fromLatin1(blank));
        pressKey(Qt::Key_Tab);
        ASSERT_TRUE(seek->cb_sc->hasFocus());
        const QStringList before = rows();
        click(seek->cb_sc);
        EXPECT_EQ(rows(), before) << '"' << blank << '"';
        if (*blank == 0) {
            EXPECT_EQ(rows(), BaseByCode);
        }
        EXPECT_TRUE(seek->sle_hz->hasFocus());
    }
    searchFor(QStringLiteral("ab"));
    EXPECT_EQ(rows(), QStringList({"工ab", "二ab", "三abc"}));
    EXPECT_TRUE(seek->sle_hz->hasFocus());
}

TEST_F(SeekTest, EditionSwitchAsksOnlyOnTheWayToTheExtendedEdition)
{
    ASSERT_TRUE(startAlone());
    searchFor(QStringLiteral("ab"));

    switchEdition(2);  // No
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("提示："));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("您真的要切换到Tarvik2版模式吗？该模式扩充了大量二级简码。"));
    EXPECT_EQ(fake.messages->last().icon, pf::Icon::Question);
    EXPECT_EQ(fake.messages->last().buttons, pf::Buttons::YesNo);
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f1"));
    EXPECT_EQ(rows(), QStringList({"工ab", "二ab", "三abc"}));

    switchEdition(1);  // Yes
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f2"));
    // The whole extended view, in the order of the last sort; the input stays.
    EXPECT_EQ(rows(), QStringList({"一a", "中e", "在aa", "工ab", "二ab", "中ej", "〇ll", "\"zq", "~zt", "百a_c",
                                   "三abc"}));
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("ab"));

    click(seek->cb_ff);
    EXPECT_EQ(fake.messages->requests.size(), 2u);
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f1"));
    EXPECT_EQ(rows(), BaseByLength);
}

TEST_F(SeekTest, EditionSwitchClickedAfterAChangeRunsModifiedFirst)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    typeIntoInput(QStringLiteral("中"));

    // The click takes the focus from the changed input: its modified event
    // filters first; answered No, that filter stays.
    fake.messages->answers.push_back(2);
    QTest::mouseClick(seek->cb_ff, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f1"));
    EXPECT_EQ(rows(), QStringList({"中e", "中ej", "中ejv"}));

    // Answered Yes, the edition's view replaces it, in the order of the
    // opening's sort (no search has sorted since).
    fake.messages->answers.push_back(1);
    QTest::mouseClick(seek->cb_ff, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f2"));
    EXPECT_EQ(rows(), QStringList({"一a", "百a_c", "在aa", "工ab", "二ab", "三abc", "中e", "中ej", "〇ll", "\"zq",
                                   "~zt"}));
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("中"));
}

TEST_F(SeekTest, SpaceReleaseSearchesEvenWithoutInstantDisplay)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    typeIntoInput(QStringLiteral("ab"));
    EXPECT_EQ(rows(), BaseByCode);  // other keys do not search
    QTest::keyClick(seek->sle_hz, Qt::Key_Space);
    processEvents();
    EXPECT_EQ(rows(), QStringList({"工ab", "二ab", "三abc"}));
}

TEST_F(SeekTest, InstantDisplaySearchesAtEveryKeyAndDisablesTheButton)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    seek->cbx_op->click();
    EXPECT_TRUE(seek->cbx_op->Checked());
    EXPECT_FALSE(seek->cb_sc->Enabled());
    EXPECT_TRUE(seek->sle_hz->hasFocus());

    typeIntoInput(QStringLiteral("abc"));
    EXPECT_EQ(rows(), QStringList({"三abc"}));
    QTest::keyClick(seek->sle_hz, Qt::Key_Backspace);
    QTest::keyClick(seek->sle_hz, Qt::Key_Backspace);
    QTest::keyClick(seek->sle_hz, Qt::Key_Backspace);
    processEvents();
    // The emptied input is searched too.
    EXPECT_EQ(rows(), BaseByLength);

    seek->cbx_op->click();
    EXPECT_TRUE(seek->cb_sc->Enabled());
}

TEST_F(SeekTest, EnterWithInstantDisplayLeavesTheCharacterFilter)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    seek->cbx_op->click();
    typeIntoInput(QStringLiteral("中"));
    QTest::keyClick(seek->sle_hz, Qt::Key_Return);
    processEvents();
    // The button is disabled: the modified event's filter remains, every
    // row of the character in both editions, codes with v included.
    EXPECT_EQ(rows(), QStringList({"中e", "中ej", "中ejv"}));
}

TEST_F(SeekTest, EnterAfterAChangeRunsModifiedThenTheSearch)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    typeIntoInput(QStringLiteral("中"));
    QTest::keyClick(seek->sle_hz, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(rows(), QStringList({"中ej"}));
    EXPECT_TRUE(seek->isVisible());
}

TEST_F(SeekTest, LeavingAChangedInputFiltersByTheWholeText)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    typeIntoInput(QStringLiteral("中"));
    click(seek->dw_1);
    ASSERT_FALSE(seek->sle_hz->hasFocus());
    EXPECT_EQ(rows(), QStringList({"中e", "中ej", "中ejv"}));

    // A code matches no character: the grid is empty.
    click(seek->sle_hz);
    QTest::keyClick(seek->sle_hz, Qt::Key_End);
    QTest::keyClick(seek->sle_hz, Qt::Key_Backspace);
    typeIntoInput(QStringLiteral("ab"));
    click(seek->dw_1);
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(SeekTest, ModifiedQuotesTheWholeInput)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    for (const char* text : {"\"", "~", "' or '1'='1", "%"}) {
        // Typed, then the focus moves on: the input's modified event.
        typeInto(seek->sle_hz, QString::fromLatin1(text));
        pressKey(Qt::Key_Tab);
        const QStringList expected = QString::fromLatin1(text) == "\""  ? QStringList{"\"zq"}
                                     : QString::fromLatin1(text) == "~" ? QStringList{"~zt"}
                                                                        : QStringList{};
        EXPECT_EQ(rows(), expected) << text;
    }
}

TEST_F(SeekTest, EscapeClosesAlthoughTheButtonIsOutOfSight)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    QTest::keyClick(seek->sle_hz, Qt::Key_Escape);
    processEvents();
    EXPECT_TRUE(seek.isNull() || !seek->isVisible());
}

TEST_F(SeekTest, MissingCodeTableLeavesAnEmptyGridThatEveryHandlerTakes)
{
    start(QStringLiteral("-s"));
    seek = app->lookupWindow();
    ASSERT_TRUE(seek);
    EXPECT_EQ(seek->dw_1->RowCount(), 0);
    focusWindow();
    typeInto(seek->sle_hz, QStringLiteral("a "));   // the Space's release searches
    pressKey(Qt::Key_Tab);                          // the focus moves on: modified
    searchFor(QStringLiteral("a"));                 // modified and 查询
    switchEdition(1);
    click(seek->cb_ff);
    EXPECT_EQ(seek->dw_1->RowCount(), 0);
}

TEST_F(SeekTest, LookUpCommandPausesOpensOnceAndClosesWithThePracticeWindow)
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    startClock();
    click(w->cb_4);
    seek = app->lookupWindow();
    ASSERT_TRUE(seek);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    EXPECT_FALSE(w->timerRunning());
    EXPECT_FALSE(seek->isModal());
    // The lookup reads the program folder's code table on its own.
    EXPECT_GT(seek->dw_1->RowCount(), 0);

    searchFor(QStringLiteral("c"));
    const QStringList found = rows();
    click(w->cb_4);
    EXPECT_EQ(app->lookupWindow(), seek.data());
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("c"));
    EXPECT_EQ(rows(), found);

    closeWindow();
    EXPECT_TRUE(seek.isNull() || !seek->isVisible());
}

// ---- the input's context menu -----------------------------------------------------

// The input's modified event runs when the focus moves on to another
// control, not when a pop-up such as the input's context menu takes it for
// a moment.
struct MenuCase {
    const char* name;
    bool pasteFromTheMenu;  // otherwise the character is typed, then the menu closed
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeekMenuTest : public SeekTest, public ::testing::WithParamInterface<MenuCase> {
protected:
    // A real right-click on the input opens its context menu; while it is
    // open, the entry that begins with `entry` is clicked, or Esc closes the
    // menu when `entry` is empty.
    void contextMenu(const QString& entry)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            opened = true;
            rowsWhileOpen = rows();
            // The window system keeps the window active under its pop-up
            // (the offscreen platform would hand the activation to the menu).
            seek->windowHandle()->requestActivate();
            processEvents();
            if (entry.isEmpty()) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            for (QAction* action : menu->actions()) {
                if (action->text().remove(QLatin1Char('&')).startsWith(entry)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            ADD_FAILURE() << "no entry " << entry.toStdString();
            menu->close();
        });
        const QPoint at = seek->sle_hz->mapTo(seek, seek->sle_hz->rect().center());
        QTest::mouseClick(seek->windowHandle(), Qt::RightButton, {}, at);
        processEvents();
        ASSERT_TRUE(opened);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    QStringList rowsWhileOpen;
};

TEST_P(SeekMenuTest, ThePopUpLeavesTheListUntilTheFocusMovesOn)
{
    ASSERT_TRUE(startAlone());
    focusWindow();
    if (GetParam().pasteFromTheMenu) {
        QGuiApplication::clipboard()->setText(QStringLiteral("中"));
        contextMenu(QStringLiteral("Paste"));
    } else {
        typeIntoInput(QStringLiteral("中"));
    }
    contextMenu(QString());
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("中"));
    EXPECT_EQ(rowsWhileOpen, BaseByCode);
    EXPECT_EQ(rows(), BaseByCode);
    EXPECT_TRUE(seek->sle_hz->hasFocus());

    // The focus moves on to 查询: the changed input filters by its whole text.
    QTest::keyClick(seek->sle_hz, Qt::Key_Tab);
    processEvents();
    EXPECT_TRUE(seek->cb_sc->hasFocus());
    EXPECT_EQ(rows(), QStringList({"中e", "中ej", "中ejv"}));
}

INSTANTIATE_TEST_SUITE_P(Menus, SeekMenuTest,
                         ::testing::Values(MenuCase{"TypedThenMenuClosed", false},
                                           MenuCase{"PastedThenMenuAgain", true}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
