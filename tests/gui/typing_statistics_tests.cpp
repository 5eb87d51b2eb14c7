// The one-second statistics ticker: time, accuracy, speed and progress.

#include "gui/typing_support.h"
#include "support/param_names.h"

namespace {

// Checks what one tick of the statistics timer writes into the time, speed, accuracy and progress
// labels. The table test puts the counters straight into the window, starts the timer, fires one
// tick by hand and compares the labels with the row's texts. Expected values belong to the second
// after the tick: secondsBefore 4 with 41 typed gives 41 * 60 / 5 = 492. The last test types real
// keys instead and checks that a pause freezes the count until the next keystroke.
struct TickCase {
    long secondsBefore;
    long typed;
    long right;
    long length;
    const char* time;
    const char* speed;
    const char* accuracy;  // nullptr: the label keeps its text
    const char* progress;  // nullptr: the label keeps its text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TickCase.
void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.secondsBefore << "s " << c.typed << "/" << c.right << "/" << c.length;
}

class TypingTicker : public TypingWindowTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TypingTicker, RewritesLabels)
{
    const TickCase& c = GetParam();
    // The marker text tells a label left alone from a rewritten one; rows with nullptr expect to
    // find it again.
    w->st_true->SetText(QStringLiteral("before"));
    w->st_jd->SetText(QStringLiteral("before"));
    w->text.l_time = c.secondsBefore;
    w->grid.ll_hznum = c.typed;
    w->grid.ll_truenum = c.right;
    w->text.ll_flen = c.length;
    w->Timer(1);
    ASSERT_TRUE(timer()->tick());

    EXPECT_EQ(w->text.l_time, c.secondsBefore + 1);
    EXPECT_EQ(w->st_time->Text(), QString::fromUtf8(c.time));
    EXPECT_EQ(w->st_speed->Text(), QString::fromUtf8(c.speed));
    EXPECT_EQ(w->st_true->Text(), c.accuracy ? QString::fromUtf8(c.accuracy) : QStringLiteral("before"));
    EXPECT_EQ(w->st_jd->Text(), c.progress ? QString::fromUtf8(c.progress) : QStringLiteral("before"));
}

// Accuracy is right / typed and progress is typed / length, so zero typed leaves the accuracy
// label alone and zero length the progress label. Nothing is clamped: 3 right of 2 typed shows
// 150.00%.
const TickCase kTicks[] = {
    {0, 0, 0, 80, "00:00:01", "0字/分 ", nullptr, "0.00%   0/共80字"},
    {0, 3, 3, 80, "00:00:01", "180字/分 ", "100.00%", "3.75%   3/共80字"},
    {4, 41, 41, 80, "00:00:05", "492字/分 ", "100.00%", "51.25%   41/共80字"},  // whole numbers: not 491
    {58, 10, 5, 80, "00:00:59", "10字/分 ", "50.00%", "12.50%   10/共80字"},
    {59, 3, 2, 3, "00:01:00", "3字/分 ", "66.67%", "100.00%   3/共3字"},
    {3598, 1, 1, 3, "00:59:59", "0字/分 ", "100.00%", "33.33%   1/共3字"},
    {3599, 1, 0, 3, "01:00:00", "0字/分 ", "0.00%", "33.33%   1/共3字"},
    {215999, 1, 1, 3, "00:00:00", "0字/分 ", "100.00%", "33.33%   1/共3字"},  // 60 hours wrap
    {0, 1000, 1000, 2000, "00:00:01", "60000字/分 ", "100.00%", "50.00%   1000/共2000字"},
    {1, 2, 3, 0, "00:00:02", "60字/分 ", "150.00%", nullptr},
    {1, 2, -1, 80, "00:00:02", "60字/分 ", "-50.00%", "2.50%   2/共80字"},
    {2, 3, 1, 8, "00:00:03", "60字/分 ", "33.33%", "37.50%   3/共8字"},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingTicker, ::testing::ValuesIn(kTicks),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             const TickCase& c = info.param;
                             const auto number = [](long n) { return test_names::spelled(std::to_string(n)); };
                             // The name is built from the four inputs, so two rows with equal
                             // inputs would clash as duplicate test names.
                             return "After" + number(c.secondsBefore) + "s_" + number(c.typed) + "Typed_" +
                                    number(c.right) + "Right_Of" + number(c.length);
                         });

using TypingTickerState = TypingWindowTest;

// Paused, the window's clock stands still: while the learner waits, the
// time and the speed keep what they showed; the next keystroke goes on from
// there.
TEST_F(TypingTickerState, StoppedTimerDoesNotCount)
{
    showText(QStringLiteral("一二三十中文"));
    play("a{Space}");  // the first keystroke starts the clock
    ASSERT_TRUE(timer()->isRunning());
    ASSERT_EQ(timer()->tick(2), 2);
    ASSERT_EQ(w->st_time->Text(), QStringLiteral("00:00:02"));
    const QString speed = w->st_speed->Text();

    click(w->cb_5);
    ASSERT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    timer()->tick(5);  // the seconds the learner waits
    EXPECT_EQ(w->text.l_time, 2);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:02"));
    EXPECT_EQ(w->st_speed->Text(), speed);

    play("a");
    ASSERT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
    // One tick after resuming gives 3, not 8: the paused seconds are not made up for.
    timer()->tick();
    EXPECT_EQ(w->text.l_time, 3);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:03"));
}

}  // namespace
