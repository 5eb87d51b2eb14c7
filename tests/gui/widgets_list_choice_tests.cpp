// The list box runs its selection handler only for the learner's choice of an
// entry: the focus arriving in the list (Tab, a click beside the entries, the
// window opening with the list focused) chooses nothing.

#include "platform/widgets/controls.h"
#include "support/control_design.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace pf;

// A title box above a list of three entries.
std::vector<ControlDesign> design()
{
    const ControlDesign edit = designOf(ControlKind::SingleLineEdit, QStringLiteral("sle_title"), 700, 100);
    ControlDesign list = designOf(ControlKind::ListBox, QStringLiteral("lb_list"), 700, 900);
    list.y = 200;
    list.tabOrder = 20;
    list.items = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    return {edit, list};
}

class ListChoiceTest : public ::testing::Test {
public:  // the arrivals of the table drive it
    ListChoiceTest()
    {
        const ControlSet made(design(), &window);
        made.bind("sle_title", edit);
        made.bind("lb_list", list);
        list->selectionchanged = [this](int index) { chosen.push_back(index); };
        window.resize(300, 300);
    }

    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void clickEntry(int position)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(position - 1)).center());
    }

    void clickBesideTheEntries()
    {
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
    }

    std::vector<int> chosen;  // outlives the window, whose list writes it
    QWidget window;
    SingleLineEdit* edit = nullptr;
    ListBox* list = nullptr;
};

struct Arrival {
    const char* name;
    std::function<void(ListChoiceTest&)> arrive;
};

void PrintTo(const Arrival& c, std::ostream* os)
{
    *os << c.name;
}

class ListArrivalTest : public ListChoiceTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ListArrivalTest, FocusArrivingChoosesNothingAndEveryChoiceRunsTheHandlerOnce)
{
    GetParam().arrive(*this);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(list->SelectedIndex(), 0);

    // The first entry, which Qt may now hold as current without selecting it.
    clickEntry(1);
    EXPECT_EQ(chosen, std::vector<int>({1}));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chosen, std::vector<int>({1, 2}));
    clickEntry(3);
    EXPECT_EQ(chosen, std::vector<int>({1, 2, 3}));
    // The chosen entry again is no other choice.
    clickEntry(3);
    EXPECT_EQ(chosen, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(list->SelectedIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ListArrivalTest,
    ::testing::Values(Arrival{"Tab",
                              [](ListChoiceTest& t) {
                                  t.show();
                                  t.edit->setFocus();
                                  QTest::keyClick(t.edit, Qt::Key_Tab);
                              }},
                      Arrival{"ClickBesideTheEntries",
                              [](ListChoiceTest& t) {
                                  t.show();
                                  t.clickBesideTheEntries();
                              }},
                      Arrival{"WindowOpensWithTheListFocused",
                              [](ListChoiceTest& t) {
                                  t.list->setFocus();
                                  t.show();
                              }},
                      Arrival{"AfterTheProgramClearedTheChoice",
                              [](ListChoiceTest& t) {
                                  t.show();
                                  t.list->SelectItem(2);
                                  t.list->Reset();
                                  for (const char* name : {"a.txt", "b.txt", "c.txt"})
                                      t.list->AddItem(QString::fromLatin1(name));
                                  t.list->SelectItem(0);
                                  t.edit->setFocus();
                                  QTest::keyClick(t.edit, Qt::Key_Tab);
                              }}),
    [](const ::testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });

}  // namespace
