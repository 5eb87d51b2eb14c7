// Journey: the learner starts the program on the bundled data and types the
// whole of step 1, page by page, to its end; the history record, the message
// that announces step 2 and step 2 itself are then checked.

#include "gui/journey_support.h"

namespace {

using namespace journey;

struct StepRow {
    QString number, name, description, explanation;
};

class JourneyStepOne : public JourneyTest {
protected:
    // A row of the bundled step table, by its number.
    StepRow step(int number) const
    {
        const QStringList lines = bundledText(QStringLiteral("explain/explain.txt")).split(QLatin1Char('\n'));
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList f = lines.at(i).trimmed().split(QLatin1Char('\t'));
            if (f.size() >= 4 && f.at(0) == QString::number(number))
                return {f.at(0), f.at(1), f.at(2), f.at(3)};
        }
        ADD_FAILURE() << "no step " << number;
        return {};
    }
    // The text an explanation row shows (its "\n" marks as line feeds).
    QString explanation(int row) const
    {
        const QStringList lines = bundledText(QStringLiteral("explain/sm.txt")).split(QLatin1Char('\n'));
        if (row < 1 || row >= lines.size())
            return {};
        QString text = lines.at(row).trimmed().section(QLatin1Char('\t'), 2);
        return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
};

TEST_F(JourneyStepOne, WholeStepTypedToItsEndLeadsToStepTwo)
{
    const QString text = withoutLineBreaks(bundledText(QStringLiteral("step/st1.txt")));
    const long length = text.size();
    const long pages = (length + 19) / 20;
    ASSERT_GT(pages, 2) << "step 1 should need several pages";
    const StepRow one = step(1);
    const StepRow two = step(2);

    // Step 1 is shown at start.
    ASSERT_EQ(w->ddlb_1->Text(), one.name);
    ASSERT_EQ(w->text.ls_string, text);
    EXPECT_EQ(w->text.ll_flen, length);
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg(pages));
    EXPECT_EQ(w->st_message->Text(), one.description);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_TRUE(w->cbx_f1->Checked());  // HintShow=true in the bundled settings
    EXPECT_EQ(cell(QStringLiteral("as_chinese1")), text.mid(0, 1));
    EXPECT_FALSE(w->timerRunning());

    // The plan: every character right, alternately by Space and by a digit;
    // cell 2 wrong; one character committed as itself by another input
    // method; the first cell of the last page by a digit while the page does
    // not reach cell 20.
    const long wrongAt = 2;
    long imeAt = text.indexOf(QStringLiteral("七")) + 1;
    if (imeAt <= wrongAt)
        imeAt = 30;
    const long lastPageFirst = (pages - 1) * 20 + 1;
    const Entry wrong = *codes().choose(text.mid(0, 1), true);
    ASSERT_NE(codes().offered(wrong.letters, wrong.number), text.mid(wrongAt - 1, 1));

    struct Box {
        QString text;
        bool timerRunning;
        QStringList records;
    };
    std::vector<Box> notices;
    // Key characters are reminded of once per arrival in their cell (also
    // after a page turn), each box naming the character arrived at.
    const QString keyTips = bundledText(QStringLiteral("step/Keytips.txt"));
    std::vector<QString> reminded;
    fake.messages->onShow = [&](const pf::MessageRequest& request) {
        if (request.title == QStringLiteral("提示"))
            notices.push_back({request.text, timer() && timer()->isRunning(), historyFiles(folder.file("history"))});
        if (request.title == QStringLiteral("Quilbo提醒")) {
            // The character named is on the line after the empty one: "X(pinyin)".
            const QString named = request.text.section(QStringLiteral("\n\n"), 1).section(QLatin1Char('('), 0, 0);
            reminded.push_back(named);
        }
    };

    std::vector<PageRecord> pagesDone;
    PageRecord page;
    long right = 0, ticks = 0, checkedAtTick = 0, rightAtTick = 0;
    for (long p = 1; p <= length; ++p) {
        const int n = static_cast<int>((p - 1) % 20 + 1);
        if (n == 1) {
            page = PageRecord{};
            for (int k = 0; k < 20; ++k)
                page.cells[k].target = text.mid(p - 1 + k, 1);
        }
        const QString target = text.mid(p - 1, 1);
        ASSERT_EQ(w->grid.ll_colname, n) << "at text position " << p;
        ASSERT_EQ(w->grid.ls_colname, QStringLiteral("as_code%1").arg(n)) << "at text position " << p;
        ASSERT_EQ(cell(QStringLiteral("as_chinese%1").arg(n)), target);

        CellRecord& record = page.cells[n - 1];
        record.closed = true;
        QString expectedColour = QStringLiteral("0");
        if (p == imeAt) {
            commitInputMethod(target);
            record.entry = target;
            record.code = QString();
            expectedColour = QStringLiteral("16711680");
            right -= 1;
        } else {
            Entry e;
            if (p == wrongAt) {
                e = wrong;
            } else {
                const bool bySpace = p != lastPageFirst && p % 2 == 1;
                const std::optional<Entry> chosen = codes().choose(target, bySpace);
                ASSERT_TRUE(chosen.has_value()) << "no code for " << qPrintable(target);
                e = *chosen;
            }
            enter(e);
            record.entry = codes().offered(e.letters, e.number);
            record.code = e.code();
            if (record.entry == target)
                right += 1;
            else
                expectedColour = QStringLiteral("255");
        }
        if (p == length)
            break;  // the end of the text is checked below

        ASSERT_EQ(w->grid.ll_hznum, p) << "at text position " << p;
        EXPECT_EQ(w->grid.ll_truenum, right) << "at text position " << p;
        EXPECT_EQ(colour(n), expectedColour) << "at text position " << p;
        EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
        if (n < 20) {
            EXPECT_EQ(cell(QStringLiteral("as_code%1").arg(n)), record.entry) << "at text position " << p;
            EXPECT_EQ(cell(QStringLiteral("as_hz%1").arg(n)), record.code) << "at text position " << p;
        } else {
            // Cell 20 turned the page.
            pagesDone.push_back(page);
            const long pageNo = p / 20 + 1;
            EXPECT_EQ(w->st_page->Text(), QStringLiteral("共%1页 第%2页").arg(pages).arg(pageNo));
            EXPECT_EQ(w->dw_2->RowCount(), 6 * static_cast<long>(pagesDone.size()));
            EXPECT_EQ(w->text.ll_pagenum, p + 1);
            EXPECT_EQ(cell(QStringLiteral("as_chinese1")), text.mid(p, 1));
            EXPECT_EQ(cell(QStringLiteral("as_code1")), QStringLiteral("<null>"));
        }

        // The clock runs: most cells take a second.
        if (p % 4 != 0) {
            ASSERT_EQ(tick(), 1) << "the timer should run while the learner types";
            ++ticks;
            checkedAtTick = p;
            rightAtTick = right;
            EXPECT_EQ(w->st_time->Text(), clockText(ticks));
            EXPECT_EQ(w->st_speed->Text(), speedText(p, ticks));
            const QString progressTail = QStringLiteral("%   %1/共%2字").arg(p).arg(length);
            EXPECT_TRUE(w->st_jd->Text().endsWith(progressTail)) << qPrintable(w->st_jd->Text());
            const std::optional<double> progress = leadingPercent(w->st_jd->Text());
            ASSERT_TRUE(progress.has_value());
            EXPECT_DOUBLE_EQ(*progress, rounded2(100.0 * p / length));
            const std::optional<double> accuracy = leadingPercent(w->st_true->Text());
            ASSERT_TRUE(accuracy.has_value()) << qPrintable(w->st_true->Text());
            EXPECT_DOUBLE_EQ(*accuracy, rounded2(100.0 * right / p));
        }
    }
    pagesDone.push_back(page);

    std::vector<QString> keyArrivals;  // cell 1 was arrived at before the journey began
    for (long p = 2; p <= length; ++p)
        if (keyTips.contains(text.mid(p - 1, 1)))
            keyArrivals.push_back(text.mid(p - 1, 1));
    const QString nextFirst = withoutLineBreaks(bundledText(QStringLiteral("step/st2.txt"))).left(1);
    if (keyTips.contains(nextFirst))
        keyArrivals.push_back(nextFirst);  // step 2's first cell, after the notice
    EXPECT_EQ(reminded, keyArrivals);

    // The history record: named by the clock, GB18030, CR LF, six lines per
    // page and the time and speed of the last tick.
    const QString recordName = fake.clock->now().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".in");
    EXPECT_EQ(historyFiles(folder.file("history")), QStringList{recordName});
    QStringList lines;
    for (const PageRecord& done : pagesDone)
        lines << historyLines(done);
    lines << QStringLiteral("耗时:") + clockText(ticks) + QStringLiteral("   速度") + speedText(checkedAtTick, ticks);
    expectRecord(folder.readBytes(QStringLiteral("history/") + recordName), lines);

    // One notice: the end of step 1 naming step 2, shown after the record
    // was written and the timer stopped. Every other box is a key-character
    // reminder.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, one.name + QStringLiteral("练习结束!\n\n下一步") + two.description);
    EXPECT_FALSE(notices[0].timerRunning);
    EXPECT_EQ(notices[0].records, QStringList{recordName});
    for (const auto& record : fake.messages->requests)
        EXPECT_TRUE(record.request.title == QStringLiteral("提示") || record.request.title == QStringLiteral("Quilbo提醒"))
            << qPrintable(record.request.title) << " " << qPrintable(record.request.text);

    // Step 2 is loaded and waits for its first keystroke.
    const QString stepTwo = withoutLineBreaks(bundledText(QStringLiteral("step/st2.txt")));
    EXPECT_EQ(w->ddlb_1->Text(), two.name);
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, stepTwo);
    EXPECT_EQ(w->text.ll_flen, stepTwo.size());
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg((stepTwo.size() + 19) / 20));
    EXPECT_EQ(w->st_message->Text(), two.description);
    EXPECT_EQ(cell(QStringLiteral("as_chinese1")), stepTwo.mid(0, 1));
    EXPECT_EQ(cell(QStringLiteral("as_code1")), QStringLiteral("<null>"));
    EXPECT_TRUE(w->dw_sm->IsSelected(two.explanation.toLong()));
    EXPECT_EQ(w->st_sm->Text(), explanation(two.explanation.toInt()));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->text.ll_pagenum, 1);
    EXPECT_EQ(w->dw_2->RowCount(), 0);
    EXPECT_TRUE(w->cbx_f1->Checked());

    // The clock: stopped and cleared; accuracy keeps the last tick's value.
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
    const std::optional<double> accuracy = leadingPercent(w->st_true->Text());
    ASSERT_TRUE(accuracy.has_value());
    EXPECT_DOUBLE_EQ(*accuracy, rounded2(100.0 * rightAtTick / checkedAtTick));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));

    // A tick that might still come changes nothing of step 2.
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));

    // The first keystroke of step 2 starts its clock from zero.
    typeKeys(QStringLiteral("a"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_TRUE(w->timerRunning());
}

}  // namespace
