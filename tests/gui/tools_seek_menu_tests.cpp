// The code lookup keeps its list while the input's context menu is open: the
// input's modified event runs when the focus moves on to another control,
// not when a pop-up takes it for a moment.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

const char* const Table =
    "hz\tenter3\tflag\tbz\thzfj\ttmp_py\n"
    "一\ta\t1\t\t一\tyi1\n"
    "工\tab\t1\t\t工\tgong1\n"
    "中\tej\t1\t\t中\tzhong1\n"
    "中\te\t2\t\t中\tzhong1\n"
    "中\tejv\t1\t\t中\tzhong1\n";

const QStringList Opening = {"一a", "工ab", "中ej"};
const QStringList EveryRowOfZhong = {"中e", "中ej", "中ejv"};

class SeekMenuTest : public PracticeWindowTest {
public:  // the cases of the table drive it
    using PracticeWindowTest::commitInputMethod;

    void SetUp() override
    {
        folder.writeUtf8("searchf3.psr", QString::fromUtf8(Table));
        start(QStringLiteral("-s"));
        seek = app->lookupWindow();
        ASSERT_TRUE(seek);
        ASSERT_TRUE(seek->sle_hz->hasFocus());
    }

    QStringList rows() const
    {
        QStringList out;
        for (long r = 1; r <= seek->dw_1->RowCount(); ++r)
            out << seek->dw_1->GetItemString(r, u"hz").value_or("<null>") +
                       seek->dw_1->GetItemString(r, u"enter3").value_or("<null>");
        return out;
    }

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

    QPointer<w_seek> seek;
    QStringList rowsWhileOpen;
};

struct MenuCase {
    const char* name;
    std::function<void(SeekMenuTest&)> useTheMenu;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeekMenuCaseTest : public SeekMenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SeekMenuCaseTest, ThePopUpLeavesTheListUntilTheFocusMovesOn)
{
    GetParam().useTheMenu(*this);
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("中"));
    EXPECT_EQ(rowsWhileOpen, Opening);
    EXPECT_EQ(rows(), Opening);
    EXPECT_TRUE(seek->sle_hz->hasFocus());

    // The focus moves on to 查询: the changed input filters by its whole text.
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(seek->cb_sc->hasFocus());
    EXPECT_EQ(rows(), EveryRowOfZhong);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SeekMenuCaseTest,
    ::testing::Values(MenuCase{"TypedThenMenuClosed",
                               [](SeekMenuTest& t) {
                                   t.commitInputMethod(QStringLiteral("中"));
                                   t.contextMenu(QString());
                               }},
                      MenuCase{"PastedThenMenuAgain",
                               [](SeekMenuTest& t) {
                                   QGuiApplication::clipboard()->setText(QStringLiteral("中"));
                                   t.contextMenu(QStringLiteral("Paste"));
                                   t.contextMenu(QString());
                               }}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
