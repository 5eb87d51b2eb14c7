// Journey: the clock while the learner types step 1: the timer ticks, the
// learner pauses and goes on, looks a code up in the middle of a cell, and
// resets the step; time, speed, accuracy and progress follow.

#include "gui/journey_support.h"

#include "tools/w_seek.h"

namespace {

using namespace journey;

class JourneyClock : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        text_ = withoutLineBreaks(bundledText(QStringLiteral("step/st1.txt")));
        ASSERT_EQ(w->text.ls_string, text_);
    }
    Entry entryFor(long p, bool bySpace) const
    {
        const std::optional<Entry> e = codes().choose(text_.mid(p - 1, 1), bySpace);
        EXPECT_TRUE(e.has_value());
        return e.value_or(Entry{});
    }
    // The four labels after a tick with `checked` cells of which `right`
    // were right, `seconds` on the clock.
    void expectLabels(long seconds, long checked, long right)
    {
        EXPECT_EQ(w->st_time->Text(), clockText(seconds));
        EXPECT_EQ(w->st_speed->Text(), speedText(checked, seconds));
        const std::optional<double> accuracy = leadingPercent(w->st_true->Text());
        ASSERT_TRUE(accuracy.has_value()) << qPrintable(w->st_true->Text());
        EXPECT_DOUBLE_EQ(*accuracy, rounded2(100.0 * right / checked));
        const std::optional<double> progress = leadingPercent(w->st_jd->Text());
        ASSERT_TRUE(progress.has_value()) << qPrintable(w->st_jd->Text());
        EXPECT_DOUBLE_EQ(*progress, rounded2(100.0 * checked / text_.size()));
        EXPECT_TRUE(w->st_jd->Text().endsWith(QStringLiteral("%   %1/共%2字").arg(checked).arg(text_.size())))
            << qPrintable(w->st_jd->Text());
    }
    void expectClockAt(int line, const char* state, bool running, const char* caption)
    {
        SCOPED_TRACE(::testing::Message() << "clock checked at line " << line);
        EXPECT_EQ(w->text.ls_time, QString::fromLatin1(state));
        EXPECT_EQ(w->timerRunning(), running);
        EXPECT_EQ(w->cb_5->Text(), QString::fromUtf8(caption));
    }
    QString text_;
};

TEST_F(JourneyClock, PauseLookUpAndResetInTheMiddleOfTyping)
{
    expectClockAt(__LINE__, "0", false, "暂停");
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(tick(), 0);  // no timer before the first keystroke

    // Three cells, the clock started by the first keystroke.
    const Entry first = entryFor(1, true);
    typeKeys(first.letters.left(1));
    expectClockAt(__LINE__, "1", true, "暂停");
    EXPECT_EQ(w->text.l_time, 0);
    typeKeys(first.letters.mid(1));
    pressKey(Qt::Key_Space);
    enter(entryFor(2, false));
    enter(entryFor(3, true));
    ASSERT_EQ(w->grid.ll_hznum, 3);
    ASSERT_EQ(w->grid.ll_truenum, 3);
    EXPECT_EQ(tick(4), 4);
    expectLabels(4, 3, 3);

    // Cell 4: a letter, then pause. The timer stands, the labels stay.
    const Entry fourth = entryFor(4, false);
    typeKeys(fourth.letters.left(1));
    click(w->cb_5);
    expectClockAt(__LINE__, "2", false, "继续");
    EXPECT_TRUE(w->dw_1->HasFocus());
    EXPECT_EQ(tick(3), 0);
    expectLabels(4, 3, 3);
    EXPECT_EQ(cell(QStringLiteral("as_code4")), fourth.letters.left(1));

    // The next letter goes on with the paused seconds.
    typeKeys(fourth.letters.mid(1));
    expectClockAt(__LINE__, "1", true, "暂停");
    EXPECT_EQ(w->text.l_time, 4);
    typeKeys(QString::number(fourth.number));
    ASSERT_EQ(w->grid.ll_hznum, 4);
    EXPECT_EQ(tick(), 1);
    expectLabels(5, 4, 4);

    // Cell 5: a letter, then the look-up command; the lookup opens and the
    // clock pauses. Back in the practice window the cell still holds the
    // letter, and the next letter goes on with the clock.
    const Entry fifth = entryFor(5, true);
    typeKeys(fifth.letters.left(1));
    click(w->cb_4);
    expectClockAt(__LINE__, "2", false, "继续");
    ASSERT_NE(app->lookupWindow(), nullptr);
    EXPECT_EQ(tick(2), 0);
    app->lookupWindow()->close();
    processEvents();
    // The window system hands the activation back to the practice window.
    w->activateWindow();
    processEvents();
    ASSERT_TRUE(w->dw_1->HasFocus());
    EXPECT_EQ(w->grid.ll_colname, 5);
    EXPECT_EQ(w->dw_1->GetText(), fifth.letters.left(1));
    typeKeys(fifth.letters.mid(1));
    pressKey(Qt::Key_Space);
    expectClockAt(__LINE__, "1", true, "暂停");  // the Space reaches the cell too: a change of its text
    EXPECT_EQ(w->text.l_time, 5);
    ASSERT_EQ(w->grid.ll_hznum, 5);

    // One wrong cell: Enter without choosing a candidate.
    const Entry sixth = entryFor(6, true);
    typeKeys(sixth.letters);
    expectClockAt(__LINE__, "1", true, "暂停");
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->grid.ll_hznum, 6);
    EXPECT_EQ(w->grid.ll_truenum, 5);
    EXPECT_EQ(colour(6), QStringLiteral("255"));
    EXPECT_EQ(cell(QStringLiteral("as_hz6")), sixth.letters);  // the cell's own entry, not an earlier code
    EXPECT_EQ(tick(2), 2);
    expectLabels(7, 6, 5);
    const QString accuracyBeforeReset = w->st_true->Text();

    // Cell 7: a letter, then reset. The step starts afresh; the clock is
    // cleared and stopped; only the accuracy label keeps its text.
    typeKeys(entryFor(7, true).letters.left(1));
    click(w->cb_6);
    expectClockAt(__LINE__, "0", false, "暂停");
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
    // The pinyin label, emptied by the reset, shows the first character's
    // again once the step's first page is built.
    EXPECT_EQ(w->st_hz1->Text(), text_.left(1));
    EXPECT_FALSE(w->st_py->Text().isEmpty());
    EXPECT_EQ(w->st_true->Text(), accuracyBeforeReset);
    EXPECT_EQ(w->text.ls_string, text_);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg((text_.size() + 19) / 20));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->dw_2->RowCount(), 0);
    EXPECT_EQ(cell(QStringLiteral("as_code1")), QStringLiteral("<null>"));
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code2")), 0);
    EXPECT_EQ(tick(), 0);

    // The pause button before the first keystroke starts the clock, from
    // zero for the new text; the first keystroke then no longer zeroes it.
    click(w->cb_5);
    expectClockAt(__LINE__, "1", true, "暂停");
    EXPECT_EQ(tick(2), 2);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:02"));
    enter(entryFor(1, false));
    EXPECT_EQ(w->text.l_time, 2);
    ASSERT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(tick(), 1);
    expectLabels(3, 1, 1);

    // Pause and continue by the button: the seconds go on from where they stood.
    click(w->cb_5);
    expectClockAt(__LINE__, "2", false, "继续");
    click(w->cb_5);
    expectClockAt(__LINE__, "1", true, "暂停");
    EXPECT_EQ(tick(), 1);
    expectLabels(4, 1, 1);
}

}  // namespace
