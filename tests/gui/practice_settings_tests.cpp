// The settings file across a close and the next start, and start-up with
// damaged or missing data files.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

// Starts the practice window on a prepared program folder and checks what start-up restores from
// config.ini, what closing writes back, and how damaged data files are taken. A test first writes
// its files, then calls start(), since the window reads them at start-up. It then works the
// controls through w, and closes the window before reading the file. A second start() on the same
// folder shows what a user would find next time. The last group leaves the settings aside and
// feeds in empty, missing or oddly broken step files.
class PracticeSettingsTest : public PracticeWindowTest {
protected:
    QString setting(const QString& section, const QString& key) const
    {
        return pf::ProfileString(folder.file("config.ini"), section, key, QStringLiteral("<none>"));
    }
    // The close has to come first because it writes the settings that the next start reads. The
    // old program object is gone before the new one is made, so what comes back can only come from
    // the folder.
    void restart()
    {
        closeWindow();
        app.reset();
        start();
    }
    // Decodes the raw bytes without touching the line ends, so a search for text ending in \r\n
    // also checks that the line ends were kept.
    QString configText() const { return QString::fromUtf8(folder.readBytes("config.ini")); }
};

// Mixes keys the window writes with things it must leave alone: both comment styles, unknown keys,
// a blank line and a foreign section. Enabled=true is needed for the step to be restored; the
// empty Essay and font values stand for a file with nothing chosen yet.
const char* const HandWritten =
    "; 设置文件\r\n"
    "[Save]\r\n"
    "# 说明行\r\n"
    "HintShow=false\r\n"
    "Enabled=true\r\n"
    "Part=1\r\n"
    "Essay=\r\n"
    "Administrator=true\r\n"
    "Mine=keep me\r\n"
    "\r\n"
    "[UI]\r\n"
    "FontFace=\r\n"
    "FontSize=\r\n"
    "FontSize2=\r\n"
    "[Other]\r\n"
    "x=1\r\n";

TEST_F(PracticeSettingsTest, StepAndHintSwitchComeBackAndEveryOtherLineIsKept)
{
    folder.writeSmallData();
    folder.writeUtf8("config.ini", HandWritten);
    start();
    setChecked(w->cbx_f1, true);
    loadStep(3);
    closeWindow();

    EXPECT_EQ(setting("Save", "HintShow"), QStringLiteral("true"));
    EXPECT_EQ(setting("Save", "Part"), QStringLiteral("3"));
    // Loading a step empties the article choice, so Essay is written empty. FontSize2 also stays
    // empty, although the same close fills in FontFace and FontSize.
    EXPECT_EQ(setting("Save", "Essay"), QString());
    EXPECT_EQ(setting("UI", "FontSize2"), QString());
    EXPECT_FALSE(setting("UI", "FontFace").isEmpty());
    EXPECT_FALSE(setting("UI", "FontSize").isEmpty());
    const QString text = configText();
    // The last string spans two lines, so it also checks that x=1 still stands directly under its
    // section heading.
    for (const char* kept : {"; 设置文件\r\n", "# 说明行\r\n", "Enabled=true\r\n", "Administrator=true\r\n",
                             "Mine=keep me\r\n", "[Other]\r\nx=1\r\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(kept))) << kept;

    // The window is already closed here, so the steps of restart() are done by hand; that leaves
    // room to examine the file in between.
    app.reset();
    start();
    EXPECT_TRUE(w->cbx_f1->Checked());
    EXPECT_EQ(w->ddlb_1->SelectedIndex(), 3);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从众"));
}

TEST_F(PracticeSettingsTest, AnArticleComesBackAfterItsStep)
{
    folder.writeSmallData();
    folder.writeUtf8("config.ini", HandWritten);
    start();
    loadArticle(QStringLiteral("施氏短文.txt"));
    restart();
    EXPECT_EQ(setting("Save", "Essay"), QStringLiteral("施氏短文.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("中文一二三"));
    EXPECT_EQ(w->ddlb_3->Text(), QStringLiteral("施氏短文.txt"));
    // The restored article leaves the step list on an empty entry, yet the message is still the
    // description of step one: a step is loaded first and the article then replaces its text.
    EXPECT_EQ(w->ddlb_1->Text(), QString());
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("练习横竖"));
}

TEST_F(PracticeSettingsTest, ASavedArticleThatIsGoneLeavesTheRestoredStep)
{
    folder.writeSmallData();
    // Part=2 gives a text different from step one's, so the result shows that the saved step was
    // restored and not the fallback.
    folder.writeUtf8("config.ini", "[Save]\r\nEnabled=true\r\nPart=2\r\nEssay=不在了.txt\r\n");
    start();
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
    EXPECT_EQ(w->ddlb_1->SelectedIndex(), 2);
    EXPECT_EQ(w->ddlb_3->Text(), QString());
}

TEST_F(PracticeSettingsTest, ASavedArticleIsFoundByItsWholeName)
{
    folder.writeSmallData();
    // The one file left begins with the saved name but is longer. A search by prefix would load 人从
    // from it; a match on the whole name finds nothing and step two's text stays.
    folder.writeGb("part/施氏短文.txt.txt", "人从");
    folder.remove("part/施氏短文.txt");
    folder.writeUtf8("config.ini", "[Save]\r\nEnabled=true\r\nPart=2\r\nEssay=施氏短文.txt\r\n");
    start();
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
}

class PracticeSettingsPartTest : public PracticeSettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PracticeSettingsPartTest, APositionThatNamesNoStepFallsBackToStepOne)
{
    folder.writeSmallData();
    folder.writeUtf8("config.ini", QStringLiteral("[Save]\r\nEnabled=true\r\nPart=%1\r\n").arg(GetParam()));
    start();
    EXPECT_EQ(w->ddlb_1->SelectedIndex(), 1);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
}

// Covers positions below 1, positions past the steps, and values that are no number. GoogleTest
// allows just letters, digits and underscores in these names, so values such as -3 or the empty
// one have to be spelled out.
INSTANTIATE_TEST_SUITE_P(Positions, PracticeSettingsPartTest, ::testing::Values("0", "-3", "99", "7", "abc", ""),
                         [](const auto& info) { return "Position_" + test_names::spelled(info.param); });

TEST_F(PracticeSettingsTest, TheStepWrittenAtCloseIsTheExactEntry)
{
    folder.writeSmallData();
    // The name of step two, 基础, is the beginning of step one's name, 基础练习. Looking the entry up by
    // prefix at close would hit the first row and save Part=1 instead of 2.
    folder.writeUtf8("explain/explain.txt",
                     "序号\t步骤\t步骤说明\t拆字说明\r\n"
                     "1\t基础练习\t一\t1\r\n"
                     "2\t基础\t二\t2\r\n");
    folder.writeUtf8("config.ini", "[Save]\r\nEnabled=true\r\n");
    start();
    loadStep(2);
    restart();
    EXPECT_EQ(setting("Save", "Part"), QStringLiteral("2"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("木林森"));
}

TEST_F(PracticeSettingsTest, WithoutEnabledOnlyTheHintSwitchIsRestored)
{
    folder.writeSmallData();
    // Enabled must be exactly the lower-case word true; a missing key, True and 1 all count as
    // off. The file is written afresh in each pass because closing the window changes it.
    for (const char* enabled : {"", "Enabled=True\r\n", "Enabled=1\r\n"}) {
        folder.writeUtf8("config.ini", QStringLiteral("[Save]\r\nHintShow=true\r\n%1Part=3\r\nEssay=施氏短文.txt\r\n"
                                                      "[UI]\r\nFontFace=Arial\r\n")
                                           .arg(QString::fromUtf8(enabled)));
        start();
        EXPECT_TRUE(w->cbx_f1->Checked()) << enabled;
        EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十")) << enabled;
        EXPECT_NE(w->dw_1->Describe(QStringLiteral("as_chinese1.Font.Face")), QStringLiteral("Arial"));
        closeWindow();
        app.reset();
    }
}

TEST_F(PracticeSettingsTest, NoSettingsFileStartsOnStepOneWithTheSwitchOffAndWritesOne)
{
    folder.writeSmallData();
    start();
    EXPECT_FALSE(w->cbx_f1->Checked());
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    closeWindow();
    EXPECT_EQ(setting("Save", "HintShow"), QStringLiteral("false"));
    EXPECT_EQ(setting("Save", "Part"), QStringLiteral("1"));
    // The close does not add Enabled to a file it creates, so by the rule of the test above such a
    // file brings back the hint switch but not the step.
    EXPECT_EQ(setting("Save", "Enabled"), QStringLiteral("<none>"));
}

TEST_F(PracticeSettingsTest, SavedFontsGoToAllTwentyCellsAndAreWrittenBack)
{
    folder.writeSmallData();
    // The two sizes differ so that a mix-up shows: FontSize belongs to the character cells and
    // FontSize2 to the code cells, while both share the one face.
    folder.writeUtf8("config.ini",
                     "[Save]\r\nEnabled=true\r\n[UI]\r\nFontFace=Arial\r\nFontSize=-16\r\nFontSize2=-12\r\n");
    start();
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_chinese%1.Font.Face").arg(i)), QStringLiteral("Arial"));
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_code%1.Font.Face").arg(i)), QStringLiteral("Arial"));
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_chinese%1.Font.Height").arg(i)), QStringLiteral("-16"));
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_code%1.Font.Height").arg(i)), QStringLiteral("-12"));
    }
    closeWindow();
    EXPECT_EQ(setting("UI", "FontFace"), QStringLiteral("Arial"));
    EXPECT_EQ(setting("UI", "FontSize"), QStringLiteral("-16"));
    EXPECT_EQ(setting("UI", "FontSize2"), QStringLiteral("-12"));
}

TEST_F(PracticeSettingsTest, AFontValueWithQuotesSetsOnlyTheFace)
{
    folder.writeSmallData();
    // If the value were pasted unescaped into a quoted property expression, its first quote would
    // end the face name and the rest would set the colour of as_code1 to 255. The whole value has
    // to come back as the face name.
    folder.writeUtf8("config.ini", "[Save]\r\nEnabled=true\r\n[UI]\r\nFontFace=A' as_code1.Color='255\r\n");
    start();
    EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_chinese1.Font.Face")), QStringLiteral("A' as_code1.Color='255"));
    EXPECT_NE(w->dw_1->Describe(QStringLiteral("as_code1.Color")), QStringLiteral("255"));
}

// ---- damaged and missing data files --------------------------------------

class PracticeBadDataTest : public PracticeWindowTest {};

TEST_F(PracticeBadDataTest, NoStepTableLeavesOnlyTheEmptyEntryAndNoText)
{
    folder.writeSmallData();
    folder.remove("explain/explain.txt");
    start();
    ASSERT_NE(w, nullptr);
    // The single entry is the empty one that closes the step list, so there is no step one to load
    // and the text stays empty.
    EXPECT_EQ(w->ddlb_1->TotalItems(), 1);
    EXPECT_EQ(w->text.ls_string, QString());
}

TEST_F(PracticeBadDataTest, AHeadingOnlyStepTableGivesOneEmptyEntry)
{
    folder.writeSmallData();
    // The heading has no line end, and must still be skipped and not listed as a step.
    folder.writeUtf8("explain/explain.txt", "序号\t步骤\t步骤说明\t拆字说明");
    start();
    EXPECT_EQ(w->ddlb_1->TotalItems(), 1);
    EXPECT_EQ(w->ddlb_1->Text(1), QString());
}

TEST_F(PracticeBadDataTest, EmptyOrMissingFilesEverywhereNeverCrash)
{
    // Zero-byte files stand in for the tables, and the small data set is not written in this test.
    for (const char* name : {"explain/explain.txt", "explain/sm.txt", "step/st1.txt", "step/Keytips.txt",
                             "searchf3.psr"})
        folder.writeBytes(name, QByteArray());
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text.ls_string, QString());
    EXPECT_EQ(w->text.key_tips, QString());
    // A click on the empty explanation list, the next page asked for.
    click(w->dw_sm);
    click(w->pb_2);
    // With nothing to look the character up in, the character itself is still shown.
    w->hints.f_hzfj(QStringLiteral("中"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("中"));
}

TEST_F(PracticeBadDataTest, StepTextsWithLoneLineBreaksLoseThemAll)
{
    folder.writeSmallData();
    // Mixes lone \r, lone \n, a doubled \n and a \r\n pair. The practice text drops them all and
    // keeps four characters, while ls_word holds the file's text unchanged, with step one at index
    // 0.
    folder.writeGb("step/st1.txt", "\r一\r二\n\n三\r\n十\n");
    start();
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->text.ls_word.value(0), QStringLiteral("\r一\r二\n\n三\r\n十\n"));
}

TEST_F(PracticeBadDataTest, ALongStepTextIsReadWhole)
{
    folder.writeSmallData();
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("木林\r\n");
    folder.writeGb("step/st1.txt", text);
    start();
    // 30000 lines of two characters give 60000 once the line breaks are dropped, and at 20 cells a
    // page that makes 3000 pages.
    EXPECT_EQ(w->text.ll_flen, 60000);
    EXPECT_EQ(w->text.ll_page, 3000);
}

}  // namespace
