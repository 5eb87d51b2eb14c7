// Loading practice articles: line breaks, bad and missing files, names that
// reach outside the folder part, and what the load leaves in the lists.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

// Checks what choosing a practice article does to the window: the text it yields, the page count
// and label, the lists and the counters. The tests lay out a data folder, call start(), then pick
// a name through loadArticle and read the outcome from w. That order matters, because the article
// list is already filled once start() returns. Parameterised fixtures run one body over many files
// or names.
class PracticeArticleTest : public PracticeWindowTest {};

// The bytes go to disk as given, so a case controls line ends and GB18030 encoding exactly. The
// label follows from twenty characters to a page, rounded up: 30 characters give 2 pages, 110 give
// 6, and an empty file gives 0.
struct ArticleCase {
    const char* label;
    QByteArray bytes;
    QString text;      // the practice text
    QString pageLabel;
};

class PracticeArticleContentTest : public PracticeArticleTest, public ::testing::WithParamInterface<ArticleCase> {};

// A pair goes even when removing another one creates it: in CR CR LF LF x, losing the inner pair
// brings the outer CR and LF together, and they go too. A lone CR or LF stays and counts as a
// character.
TEST_P(PracticeArticleContentTest, LoadsTheTextWithoutItsCrLfPairs)
{
    const ArticleCase& c = GetParam();
    folder.writeSmallData();
    folder.writeBytes("part/测试.txt", c.bytes);
    start();
    loadArticle(QStringLiteral("测试.txt"));
    EXPECT_EQ(w->text.ls_string, c.text);
    EXPECT_EQ(w->text.ll_flen, c.text.size());
    EXPECT_EQ(w->st_page->Text(), c.pageLabel);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PracticeArticleContentTest,
    ::testing::Values(
        ArticleCase{"ThreeLines", "ab\r\ncd\r\nef\r\n", "abcdef", "第1页/共1页"},
        ArticleCase{"LeadingEmptyLines", "\r\n\r\nab", "ab", "第1页/共1页"},
        ArticleCase{"NoTrailingLineEnd", "ab\r\ncd", "abcd", "第1页/共1页"},
        ArticleCase{"LoneLfStays", "a\nb\n", "a\nb\n", "第1页/共1页"},
        ArticleCase{"LoneCrStays", "a\rb", "a\rb", "第1页/共1页"},
        ArticleCase{"NestedPairsGo", "\r\r\n\nx", "x", "第1页/共1页"},
        ArticleCase{"Empty", "", "", "第1页/共0页"},
        ArticleCase{"GbText", QByteArray("\xd6\xd0\xce\xc4\r\n\xd2\xbb", 8), QStringLiteral("中文一"),
                    "第1页/共1页"},
        ArticleCase{"Thirty", QByteArray(30, 'x'), QString(30, 'x'), "第1页/共2页"},
        ArticleCase{"HundredTen", QByteArray(55, 'x') + "\r\n" + QByteArray(55, 'y'),
                    QString(55, 'x') + QString(55, 'y'), "第1页/共6页"}),
    [](const ::testing::TestParamInfo<ArticleCase>& info) { return std::string(info.param.label); });

// Each round adds 6 bytes that leave 2 characters, so 120,000 bytes become 40,000 characters and
// 2,000 pages. The last two characters show that the tail arrived intact.
TEST_F(PracticeArticleTest, ALongFileIsReadWhole)
{
    folder.writeSmallData();
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "\xd6\xd0\xce\xc4\r\n";  // 中文 CR LF, in GB18030
    folder.writeBytes("part/长文.txt", bytes);
    start();
    loadArticle(QStringLiteral("长文.txt"));
    EXPECT_EQ(w->text.ll_flen, 40000);
    EXPECT_EQ(w->text.ll_page, 2000);
    EXPECT_EQ(w->text.ls_string.right(2), QStringLiteral("中文"));
}

TEST_F(PracticeArticleTest, PickingAnArticleBlanksTheStepListAndKeepsTheStepDescription)
{
    folder.writeSmallData();
    start();
    // Step 1 typed on: 一 and 二 right, cell 3 passed empty.
    fake.keyboard->forwardToReal = true;
    typeKeys("a");
    pressKey(Qt::Key_Space);
    typeKeys("ab");
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Return);
    // The counters must be nonzero before the pick, or the zeros checked later would not show a
    // reset.
    ASSERT_EQ(w->grid.ll_hznum, 3);
    ASSERT_EQ(w->grid.ll_truenum, 2);
    loadArticle(QStringLiteral("施氏短文.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("中文一二三"));
    EXPECT_EQ(w->ddlb_1->Text(), QString());
    EXPECT_EQ(w->ddlb_1->SelectedIndex(), w->ddlb_1->TotalItems());
    EXPECT_EQ(w->ddlb_3->Text(), QStringLiteral("施氏短文.txt"));
    EXPECT_EQ(w->st_message->Text(), QStringLiteral("练习横竖"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("中"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("zhong1"));
}

TEST_F(PracticeArticleTest, AFileGoneSinceTheListWasFilledNeverShowsTheTextReadBefore)
{
    folder.writeSmallData();
    folder.writeGb("part/乙.txt", "人从众");
    start();
    loadArticle(QStringLiteral("施氏短文.txt"));
    folder.remove("part/乙.txt");
    loadArticle(QStringLiteral("乙.txt"));
    EXPECT_EQ(w->text.ls_string, QString());
    EXPECT_TRUE(w->text.lb_txt.isEmpty());
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共0页"));
    // The panel shows the empty cell's nothing, and no pinyin beside it; no
    // cell is open.
    EXPECT_EQ(w->st_hz1->Text(), QString());
    EXPECT_EQ(w->st_py->Text(), QString());
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code1")), 0);
}

TEST_F(PracticeArticleTest, TheEmptyEntryGivesTheEmptyText)
{
    folder.writeSmallData();
    start();
    loadArticle(QStringLiteral("施氏短文.txt"));
    loadArticle(QString());
    EXPECT_EQ(w->text.ls_string, QString());
    EXPECT_EQ(w->text.ll_page, 0);
}

class PracticeArticleNameTest : public PracticeArticleTest, public ::testing::WithParamInterface<const char*> {};

// Both files are really written, because a missing file gives an empty text as well.
TEST_P(PracticeArticleNameTest, ANameReachingOutsideThePartFolderReadsNothing)
{
    folder.writeSmallData();
    folder.writeGb("secret.txt", "秘密");
    folder.writeGb("part/sub/inner.txt", "秘密");
    start();
    const QString name = QString::fromUtf8(GetParam());
    w->ddlb_3->AddItem(name);
    loadArticle(name);
    EXPECT_EQ(w->text.ls_string, QString());
}

INSTANTIATE_TEST_SUITE_P(Names, PracticeArticleNameTest,
                         ::testing::Values("../secret.txt", "..\\secret.txt", "sub/inner.txt", "sub\\inner.txt",
                                           "..", "."),
                         test_names::ByText{});

// The title has two dots in a row before its extension but no separator, so refusing names for
// merely containing .. would lose this article.
TEST_F(PracticeArticleTest, DotsInsideATitleAreAnOrdinaryName)
{
    folder.writeSmallData();
    folder.writeGb("part/等等...txt", "人从");
    start();
    loadArticle(QStringLiteral("等等...txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从"));
}

}  // namespace
