// Typing goes on after a message box: when a box of the practice window
// closes, the practice window is active again and its activate event hands
// the typing grid the focus, wherever the focus was when the box opened.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// The real message boxes of the runtime for as long as it lives; every box
// is answered with Enter by the learner as soon as it is the active modal
// window, and its text is kept.
class RealBoxes {
public:
    RealBoxes() : real_(pf::makeDefaultRuntime())
    {
        std::swap(pf::runtime().messages, real_->messages);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer_.start(10);
    }
    ~RealBoxes() { std::swap(pf::runtime().messages, real_->messages); }

    QStringList texts;

private:
    std::unique_ptr<pf::Runtime> real_;
    QTimer closer_;
};

class FocusAfterBoxTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        // Two pages: page 2 starts with 木林森.
        folder.writeGb("step/st1.txt", QStringLiteral("一二三十一二三十一二三十一二三十一二三十木林森"));
        start();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // A key as the window system delivers it: to the active window, which
    // hands it to its focus widget.
    void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle()
                                                     : w->windowHandle(),
                        k);
        processEvents();
    }

    // Counts the grid's getfocus as the learner's actions raise it.
    int* countGetFocus()
    {
        auto original = w->dw_1->getfocus;
        w->dw_1->getfocus = [this, original] {
            ++getFocusCount_;
            return original();
        };
        return &getFocusCount_;
    }

private:
    int getFocusCount_ = 0;
};

struct RefusalCase {
    const char* name;
    pf::PictureButton* w_zerak::*button;
    int clicks;  // the last one is refused
    const char* message;
    const char* firstCell;  // the target of cell 1 on the page then shown
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageRefusalTest : public FocusAfterBoxTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PageRefusalTest, AfterTheRealBoxTheLearnerTypesOnIntoTheCurrentCell)
{
    const RefusalCase& c = GetParam();
    RealBoxes boxes;
    for (int i = 0; i < c.clicks; ++i)
        click(w->*c.button);
    processEvents();
    ASSERT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_TRUE(w->dw_1->HasFocus());

    // A Space on the page button would press it again; in the cell it is
    // wiped as an entry that begins with a blank.
    key(Qt::Key_Space);
    key(Qt::Key_A);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(w->dw_1->GetText(), QStringLiteral("a"));
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_chinese1"), QString::fromUtf8(c.firstCell));
}

INSTANTIATE_TEST_SUITE_P(Table, PageRefusalTest,
                         ::testing::Values(RefusalCase{"FirstPage", &w_zerak::pb_1, 1, "已经是第一页了!", "一"},
                                           RefusalCase{"LastPage", &w_zerak::pb_2, 2, "已经是最后一页了!", "木"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusAfterBoxTest, AReminderClosedWhileTheGridHasTheFocusLeavesTheWholeDecompositionWithSwitchOff)
{
    ASSERT_FALSE(w->cbx_f1->Checked());
    w->ddlb_1->setCurrentIndex(1);  // step 2: 木林森, 林 a key character
    Q_EMIT w->ddlb_1->activated(1);
    processEvents();
    ASSERT_TRUE(w->dw_1->HasFocus());
    const int* getFocus = countGetFocus();
    RealBoxes boxes;

    key(Qt::Key_Return);  // cell 1 passed empty; cell 2 holds 林
    processEvents();

    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.front().contains(QStringLiteral("林(lin2)")));
    EXPECT_EQ(QApplication::activeWindow(), w);
    // Once, when the box closed; the activation that follows runs nothing.
    EXPECT_EQ(*getFocus, 1);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_TRUE(w->st_step1->Visible());
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("木"));
    EXPECT_EQ(w->st_bm->Text().trimmed(), QStringLiteral("c c"));
}

TEST_F(FocusAfterBoxTest, ABoxOfTheLookupMovesNoFocusIntoThePracticeWindow)
{
    click(w->cb_4);
    w_seek* seek = app->lookupWindow();
    ASSERT_NE(seek, nullptr);
    seek->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(seek));
    const int* getFocus = countGetFocus();
    RealBoxes boxes;

    click(seek->cb_ff);  // asks before it switches the edition
    processEvents();

    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(QApplication::activeWindow(), seek);
    EXPECT_FALSE(w->dw_1->HasFocus());
    EXPECT_EQ(*getFocus, 0);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), seek);
}

}  // namespace
