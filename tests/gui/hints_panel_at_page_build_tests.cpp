// With the hint switch on, every page build that makes cell 1 current
// leaves the decomposition panel showing the whole decomposition of cell 1's
// target, also when the typing grid keeps the focus through the build (at
// start, and when a text ends while the learner types). The refill is the
// grid's getfocus: it shows the panel and never reminds.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"


namespace {

const QString kReminderTitle = QStringLiteral("Quilbo提醒");

// Everything the panel shows: texts and which rows are visible.
QString panel(const w_zerak& w)
{
    QString all = w.st_hz1->Text() + QLatin1Char('|');
    for (pf::StaticText* label : {w.st_hz2, w.st_line, w.st_step1, w.st_step2, w.st_step3})
        all += label->Text() + (label->Visible() ? QLatin1Char('+') : QLatin1Char('-'));
    for (int i = 1; i <= 6; ++i)
        all += w.st_fj(i)->Text() + (w.st_fj(i)->Visible() ? QLatin1Char('+') : QLatin1Char('-'));
    for (int i = 1; i <= 3; ++i)
        all += w.st_xz(i)->Text() + QLatin1Char(',');
    return all + w.st_bm->Text();
}

class PanelAtPageBuildTest : public PracticeWindowTest {
protected:
    int reminders() const { return static_cast<int>(boxes(kReminderTitle).size()); }

    // The panel shows the whole decomposition of `character`: the rows and
    // the code are there, and drawing the decomposition afresh changes
    // nothing.
    void expectWholeDecomposition(const QString& character)
    {
        ASSERT_TRUE(w->cbx_f1->Checked());
        EXPECT_TRUE(w->dw_1->HasFocus());
        EXPECT_EQ(w->st_hz1->Text(), character);
        EXPECT_TRUE(w->st_step1->Visible() && w->st_step2->Visible() && w->st_step3->Visible());
        EXPECT_FALSE(w->st_fj1->Text().isEmpty());
        EXPECT_FALSE(w->st_bm->Text().trimmed().isEmpty());
        const QString shown = panel(*w);
        w->hints.f_hzfj(character);
        EXPECT_EQ(shown, panel(*w));
    }
};

struct StartCase {
    const char* name;
    bool bundledData;     // else the small data set
    const char* settings; // config.ini; nullptr keeps the bundled one
    const char* first;    // the first character of the text started on
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelAtStartTest : public PanelAtPageBuildTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PanelAtStartTest, TheFirstCellsDecompositionStandsAtStartWithoutAReminder)
{
    const StartCase& c = GetParam();
    if (c.bundledData)
        folder.copyBundledData();
    else
        folder.writeSmallData();
    if (c.settings)
        folder.writeUtf8("config.ini", QString::fromUtf8(c.settings));
    start();
    ASSERT_NE(w, nullptr);
    // Bundled: 一 is a key character of step 1, and still no box.
    EXPECT_EQ(reminders(), 0);
    expectWholeDecomposition(QString::fromUtf8(c.first));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelAtStartTest,
    ::testing::Values(StartCase{"BundledSettings", true, nullptr, "一"},
                      StartCase{"SwitchOnly", false, "[Save]\r\nHintShow=true\r\n", "一"},
                      StartCase{"SavedArticle", false,
                                "[Save]\r\nHintShow=true\r\nEnabled=true\r\nPart=2\r\nEssay=施氏短文.txt\r\n",
                                "中"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelAtPageBuildTest, TextEndedWhileTypingShowsTheNextTextsFirstDecompositionWithoutAReminder)
{
    folder.writeSmallData();
    folder.writeGb("step/st1.txt", QStringLiteral("一"));
    folder.writeGb("step/st2.txt", QStringLiteral("林木森"));  // 林 is a key character
    folder.writeUtf8("config.ini", QStringLiteral("[Save]\r\nHintShow=true\r\n"));
    start();
    ASSERT_NE(w, nullptr);
    fake.keyboard->forwardToReal = true;
    fake.messages->requests.clear();

    // The only character of step 1; the text ends with the grid's focus
    // kept, cell 1 stays the current column, and step 2 follows.
    typeKeys(QStringLiteral("a"));
    pressKey(Qt::Key_Space);
    processEvents();

    ASSERT_EQ(w->ddlb_1->Text(), QStringLiteral("第二步 木字"));
    ASSERT_EQ(fake.messages->requests.size(), 1u);  // the step's end
    EXPECT_EQ(reminders(), 0);
    expectWholeDecomposition(QStringLiteral("林"));
}

}  // namespace
