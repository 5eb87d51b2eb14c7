// Short GB18030 texts whose bytes are also well-formed UTF-8 (十 CA AE,
// 一 D2 BB, 时 CA B1, 模 C4 A3) in every file the practice window reads: the
// code table, the step table and the explanation table, the step texts, the
// key characters, an article and the settings file. The window starts on
// these files, written byte by byte, and shows the characters themselves.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

// 十 一 时 模 in GB18030.
#define SHI "\xCA\xAE"
#define YI "\xD2\xBB"
#define SHIJIAN "\xCA\xB1"
#define MO "\xC4\xA3"

class ShortGbTexts : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeBytes("searchf3.psr",
                          "hz\tenter3\tflag\tbz\thzfj\ttmp_py\r\n"
                          SHI "\tb\t1\t\t" SHI "\tshi2\r\n"
                          YI "\ta\t1\t\t" YI "\tyi1\r\n"
                          SHIJIAN "\tf\t1\t\t" SHIJIAN "\tshi2\r\n"
                          MO "\tc\t1\t\t" MO "\tmo2\r\n");
        folder.writeBytes("explain/explain.txt",
                          "xh\tname\tnote\tsm\r\n"
                          "1\t" SHI "\t" YI "\t1\r\n"
                          "2\t" SHIJIAN "\t" MO "\t1\r\n");
        folder.writeBytes("explain/sm.txt", "xh\tname\tsm\r\n1\t" MO "\t" SHIJIAN "\r\n");
        folder.writeBytes("step/st1.txt", SHI YI);
        for (const char* other : {"step/st2.txt", "step/st3.txt", "step/st4.txt", "step/st5.txt", "step/st6.txt"})
            folder.writeBytes(other, MO);
        folder.writeBytes("step/Keytips.txt", YI);
        folder.writeBytes(QStringLiteral("part/时.txt"), SHI YI SHIJIAN MO);
        folder.writeBytes("history/.keep", "");
    }
};

TEST_F(ShortGbTexts, EveryFileOfThePracticeWindowReadsAsGb18030)
{
    folder.writeBytes("config.ini", "[Save]\r\nHintShow=false\r\nEnabled=true\r\nPart=1\r\nEssay=" SHIJIAN ".txt\r\n");
    start();
    ASSERT_NE(w, nullptr);
    fake.keyboard->forwardToReal = true;

    // The step and explanation tables.
    ASSERT_GE(w->ddlb_1->TotalItems(), 2);
    EXPECT_EQ(w->ddlb_1->Text(1), QStringLiteral("十"));
    EXPECT_EQ(w->ddlb_1->Text(2), QStringLiteral("时"));
    EXPECT_EQ(w->dw_bz->GetItemString(1, u"as_bz").value_or("<null>"), QStringLiteral("一"));
    EXPECT_EQ(w->dw_sm->GetItemString(1, u"as_name").value_or("<null>"), QStringLiteral("模"));
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("时"));
    // The step texts and the key characters.
    EXPECT_EQ(w->text.ls_word.value(0), QStringLiteral("十一"));
    EXPECT_EQ(w->text.ls_word.value(1), QStringLiteral("模"));
    EXPECT_EQ(w->text.key_tips, QStringLiteral("一"));
    // The settings file names the article, which is restored and read.
    EXPECT_EQ(w->ddlb_3->Text(), QStringLiteral("时.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("十一时模"));
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_chinese1").value_or("<null>"), QStringLiteral("十"));

    // The code table: b and Space give 十, the first target, as a right entry.
    typeKeys("b");
    pressKey(Qt::Key_Space);
    processEvents();
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_code1").value_or("<null>"), QStringLiteral("十"));
    EXPECT_EQ(w->dw_1->Describe("as_code1.Color"), QStringLiteral("0"));
    EXPECT_EQ(w->grid.ll_truenum, 1);
}

}  // namespace
