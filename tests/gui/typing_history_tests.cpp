// The end of a text: the history record file, the next step and its
// message, and the clock stopped before any box.

#include "gui/typing_support.h"
#include "support/param_names.h"

#include <QDir>

namespace {

// Types short texts to their last character and checks what follows: the record file, the message
// boxes and the step loaded next. The record is written first, with a question or an error box if
// needed, then the end is announced, then the next step replaces the page. Because of that last
// change, tests set onShow before typing and note the state while a box is open. The fake clock
// gives the record one fixed name, which lets tests look for it or put a file in its way
// beforehand.
const QString kRecordName = QStringLiteral("history/20240315093000.in");  // the fake clock's time

// "一二三": cell 1 by Space, cell 2 by the number 2, cell 3 by Enter
// without a commit (wrong); five seconds on the clock after two cells.
QByteArray expectedRecord()
{
    // Three lines belong to cells 1 to 10 and three to cells 11 to 20: the targets, the entry
    // cells, then the small fields with the codes. Cell 3 has no produced character, so its entry
    // is blank while abc still stands below. The speed is two characters in five seconds, 2 * 60 /
    // 5 = 24.
    const QStringList lines = {
        "| 一 | 二 | 三 |  |  |  |  |  |  |  ",
        "| 一 | 二 |    |    |    |    |    |    |    |    ",
        "|a   |a2  |abc |    |    |    |    |    |    |    ",
        "|  |  |  |  |  |  |  |  |  |  ",
        "|    |    |    |    |    |    |    |    |    |    ",
        "|    |    |    |    |    |    |    |    |    |    ",
        "耗时:00:00:05   速度24字/分 ",
    };
    // The file is compared byte for byte, so trailing blanks and the line end after the last line
    // count too.
    return gb(lines.join("\r\n") + "\r\n");
}

class TypingEnd : public TypingWindowTest {
protected:
    void typeFirstStep()
    {
        // The step list decides the wording of the end message and the step that follows; showText
        // changes only the page.
        ASSERT_EQ(w->ddlb_1->Text(), QStringLiteral("第一步 笔画"));  // since the start
        showText(QStringLiteral("一二三"));
        play("a{Space}a2");
        // The clock moves here because the figures come from a tick: two cells are done and both
        // are right. The wrong third cell comes too late to change them.
        timer()->tick(5);
        play("abc{Enter}");
    }
};

TEST_F(TypingEnd, HistoryRecordMatchesExpectedFile)
{
    typeFirstStep();
    ASSERT_TRUE(folder.exists(kRecordName));
    EXPECT_EQ(folder.readBytes(kRecordName), expectedRecord());
}

TEST_F(TypingEnd, NextStepIsAnnouncedAfterTheClockStopped)
{
    std::vector<bool> timerRunningAtBox;
    fake.messages->onShow = [&](const pf::MessageRequest&) { timerRunningAtBox.push_back(timer()->isRunning()); };
    typeFirstStep();

    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("提示"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("第一步 笔画练习结束!\n\n下一步木字组合"));
    // One comparison proves two things, that a single box appeared and that the clock stood still
    // when it did.
    EXPECT_EQ(timerRunningAtBox, std::vector<bool>{false});
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(w->ddlb_1->Text(), QStringLiteral("第二步 木字"));
    EXPECT_EQ(w->dw_2->RowCount(), 0);
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
    EXPECT_EQ(w->st_true->Text(), QStringLiteral("100.00%"));  // keeps the last tick's value
}

TEST_F(TypingEnd, StepOneTypedFromStartToEnd)
{
    // The text the window opens with, typed key by key.
    ASSERT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    // The four ways in are the first candidate by Space twice, the third row by number, and the
    // first row by number. The digit 1 is dropped from the small field, so b1 is recorded as b,
    // while a3 keeps its digit.
    play("a{Space}ab{Space}a3b1");
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("第一步 笔画练习结束!\n\n下一步木字组合"));
    const QList<QByteArray> lines = folder.readBytes(kRecordName).split('\n');
    // Seven lines, each with a line end, split into eight parts, the last one empty. Splitting at
    // the line feed leaves the carriage return on each line, hence the \r in the expected text.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.at(1), gb("| 一 | 二 | 三 | 十 |    |    |    |    |    |    \r"));
    EXPECT_EQ(lines.at(2), gb("|a   |ab  |a3  |b   |    |    |    |    |    |    \r"));
    EXPECT_EQ(w->ddlb_1->Text(), QStringLiteral("第二步 木字"));
}

TEST_F(TypingEnd, NextStepIsLoaded)
{
    typeFirstStep();
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
    // The new step waits with its clock not started.
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(cell("as_chinese1"), QStringLiteral("木"));
}

struct SequenceCase {
    const char* name;
    // An empty text stands for an article, where no step is chosen.
    const char* stepListText;
    const char* message;
    const char* nextStep;
};

class TypingSequence : public TypingWindowTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(TypingSequence, EnterOnLastCharacterContinuesTheSteps)
{
    const SequenceCase& c = GetParam();
    // The step (or an article) chosen, then the page of the test's text.
    showInStepList(QString::fromUtf8(c.stepListText));
    showText(QStringLiteral("木森"));  // no key character: no reminder box
    play("c{Space}ccc{Space}");
    ASSERT_FALSE(fake.messages->requests.empty());
    EXPECT_EQ(fake.messages->last().text, QString::fromUtf8(c.message));
    EXPECT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(w->ddlb_1->Text(), QString::fromUtf8(c.nextStep));
    EXPECT_TRUE(folder.exists(kRecordName));
}

// The sequence is a ring: step two leads to step three and step six back to step one. An article
// also leads to step one, but with a message of its own.
const SequenceCase kSequences[] = {
    {"AfterAStep", "第二步 木字", "第二步 木字练习结束!\n\n下一步人字组合", "第三步 人字"},
    {"AfterTheLastStep", "第六步 复习", "恭喜你已经完成所有步骤!", "第一步 笔画"},
    {"AfterAnArticle", "", "练习结束!\n\n下一步练习横竖", "第一步 笔画"},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingSequence, ::testing::ValuesIn(kSequences), test_names::ByName{});

TEST_F(TypingEnd, TextOfOnePageEndsOnCellTwentyWithoutPageTurn)
{
    const QString text = QStringLiteral("一二三十中文好女子一二三十中文好女子一二");
    ASSERT_EQ(text.size(), 20);
    long historyRowsAtBox = -1;
    // The rows have to be counted while the box is open, because loading the next step empties the
    // history. The start value -1 shows up if no box ever came.
    fake.messages->onShow = [&](const pf::MessageRequest&) { historyRowsAtBox = w->dw_2->RowCount(); };
    showText(text);
    for (int i = 0; i < 20; ++i)
        play("{Enter}");
    EXPECT_EQ(historyRowsAtBox, 6);
    const QList<QByteArray> lines = folder.readBytes(kRecordName).split('\n');
    EXPECT_EQ(lines.size(), 8);  // six rows, the last line, and nothing after its line end
}

TEST_F(TypingEnd, EmptyLastCellGetsTheMarkBackBeforeTheNextStep)
{
    QString lastEntryAtBox;
    // Afterwards cell 3 belongs to the next step, so its entry can only be seen from inside the
    // box.
    fake.messages->onShow = [&](const pf::MessageRequest&) { lastEntryAtBox = cell("as_code3"); };
    showText(QStringLiteral("一二三"));
    play("{Enter}{Enter}{Enter}");
    EXPECT_EQ(lastEntryAtBox, QStringLiteral("－"));
    // The record was written before the mark went back.
    const QList<QByteArray> lines = folder.readBytes(kRecordName).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), gb("| — | — |    |    |    |    |    |    |    |    \r"));
}

TEST_F(TypingEnd, TextEndsAtItsLastCharacterAfterSkippedPages)
{
    // 45 characters, the learner jumped to page 3 with the page buttons.
    const QString text = QStringLiteral("一二三十中文好女子一二三十中文好女子一二三十中文好女子一二三十中文好女子一二三十中文好女子").left(45);
    showText(text);
    click(w->pb_2);
    click(w->pb_2);
    // Pages hold twenty cells, so two clicks lead from character 1 to 21 to 41. Characters 41 to
    // 45 are left, one for each of the five Enters, and the end is found although the first forty
    // were not typed.
    ASSERT_EQ(w->text.ll_pagenum, 41);
    for (int i = 0; i < 5; ++i)
        play("{Enter}");
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_TRUE(fake.messages->last().text.contains(QStringLiteral("练习结束!")));
    EXPECT_TRUE(folder.exists(kRecordName));
}

struct OverwriteCase {
    const char* name;
    // The number of the button pressed: 1 for OK, 2 for Cancel.
    int answer;
    bool replaced;
};

class TypingOverwrite : public TypingEnd, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(TypingOverwrite, AsksBeforeReplacingARecord)
{
    folder.writeBytes(kRecordName, "old record\r\n");
    // The answer must be queued before typing, as the question comes up in the middle of the last
    // Enter.
    fake.messages->answers.push_back(GetParam().answer);
    std::vector<bool> timerRunningAtBox;
    fake.messages->onShow = [&](const pf::MessageRequest&) { timerRunningAtBox.push_back(timer()->isRunning()); };
    typeFirstStep();
    EXPECT_EQ(timerRunningAtBox, (std::vector<bool>{false, false}));

    ASSERT_GE(fake.messages->requests.size(), 2u);
    // The question is the first request because the record is dealt with before the end of the
    // step is announced.
    const pf::MessageRequest& question = fake.messages->requests.front().request;
    EXPECT_EQ(question.title, QStringLiteral("提示"));
    EXPECT_EQ(question.text, QStringLiteral("该文件已经存在,是否覆盖?"));
    EXPECT_EQ(question.buttons, pf::Buttons::OKCancel);
    // Button 2 is Cancel, so confirming without reading keeps the old record.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(folder.readBytes(kRecordName), GetParam().replaced ? expectedRecord() : QByteArray("old record\r\n"));
    // The step sequence goes on either way.
    EXPECT_TRUE(fake.messages->last().text.contains(QStringLiteral("练习结束!")));
}

INSTANTIATE_TEST_SUITE_P(Typing, TypingOverwrite,
                         ::testing::Values(OverwriteCase{"OkReplacesIt", 1, true}, OverwriteCase{"CancelKeepsIt", 2, false}),
                         test_names::ByName{});

TEST_F(TypingEnd, MissingHistoryFolderIsCreated)
{
    folder.remove("history");
    ASSERT_FALSE(folder.exists("history"));
    typeFirstStep();
    EXPECT_EQ(folder.readBytes(kRecordName), expectedRecord());
}

TEST_F(TypingEnd, FailedWriteIsReported)
{
    folder.remove("history");
    // A plain file with the folder's name prevents the folder from being created, which makes the
    // write fail.
    folder.writeBytes("history", "not a folder");
    typeFirstStep();

    ASSERT_EQ(fake.messages->requests.size(), 2u);
    const pf::MessageRequest& failure = fake.messages->requests.front().request;
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("练习记录无法保存")));
    EXPECT_EQ(folder.readBytes("history"), QByteArray("not a folder"));
    EXPECT_TRUE(fake.messages->last().text.contains(QStringLiteral("练习结束!")));
}

TEST_F(TypingEnd, TextFinishedByOtherInputWritesNoRecord)
{
    ASSERT_EQ(w->ddlb_1->Text(), QStringLiteral("第一步 笔画"));  // since the start
    showText(QStringLiteral("一二"));
    play("a{Space}");
    // The last character comes from an input method instead of a key. The end is still announced,
    // but with no record and no error box, so the record depends on the key path.
    commitInputMethod(QStringLiteral("二"));
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_FALSE(folder.exists(kRecordName));
}

}  // namespace
