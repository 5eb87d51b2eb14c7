// The saved article at start: found by its whole name, the entry of exactly
// that name first, else one that differs from it only in letter case.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"

namespace {

struct SavedArticle {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // article files: name, text
    const char* essay;                                        // Save/Essay
    const char* restored;  // the article list's text afterwards; "" keeps the step
    const char* practice;  // the practice text then loaded
};

void PrintTo(const SavedArticle& c, std::ostream* os) { *os << c.name; }

class SavedArticleTest : public PracticeWindowTest, public ::testing::WithParamInterface<SavedArticle> {};

TEST_P(SavedArticleTest, IsFoundByItsWholeName)
{
    const SavedArticle& c = GetParam();
    folder.writeSmallData();
    folder.remove("part");
    for (const auto& [name, text] : c.files)
        folder.writeGb(QStringLiteral("part/") + QString::fromUtf8(name), QString::fromUtf8(text));
    folder.writeUtf8("config.ini", QStringLiteral("[Save]\r\nEnabled=true\r\nPart=2\r\nEssay=%1\r\n")
                                       .arg(QString::fromUtf8(c.essay)));
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_3->Text(), QString::fromUtf8(c.restored));
    EXPECT_EQ(w->text.ls_string, QString::fromUtf8(c.practice));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedArticleTest,
    ::testing::Values(
        SavedArticle{"ExactName", {{"施氏视狮史.txt", "石室"}}, "施氏视狮史.txt", "施氏视狮史.txt", "石室"},
        SavedArticle{"OtherLetterCase", {{"施氏视狮史.txt", "石室"}}, "施氏视狮史.TXT", "施氏视狮史.txt", "石室"},
        SavedArticle{"NeverALongerName", {{"x.txt.txt", "人从"}}, "x.txt", "", "木林森"},
        SavedArticle{"NeverAShorterName", {{"x.txt", "人从"}}, "x.txt.txt", "", "木林森"},
        SavedArticle{"ExactBeforeAnEarlierCaseVariant", {{"Ab.txt", "日月"}, {"ab.txt", "女子"}}, "ab.txt",
                     "ab.txt", "女子"},
        SavedArticle{"FirstCaseVariantWhenNoneIsExact", {{"Ab.txt", "日月"}, {"ab.txt", "女子"}}, "AB.TXT",
                     "Ab.txt", "日月"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
