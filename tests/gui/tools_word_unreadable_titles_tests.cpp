// Titles whose file name would not come back as it is: a leading blank (the
// settings file trims the chosen article's name, so the practice window
// would never restore it) and the bidirectional marks and controls (which
// make a file name read otherwise than it is). The article manager refuses
// them as it refuses unsafe titles; articles that already have such a name
// are listed, practised, edited and deleted as any other.

#include "support/param_names.h"
#include "support/word_fixture.h"

#include <ostream>

namespace {

const QString Refused = QStringLiteral("标题含有文件名不允许的字符，请修改标题！");

struct TitleCase {
    const char* name;
    QString title;  // typed: ASCII as keys, the rest as an input-method commit
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordUnreadableTitleTest : public WordWindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WordUnreadableTitleTest, SaveRefusesAndWritesNothing)
{
    startWithFiles({{"a.txt", gb(QStringLiteral("文字"))}});
    openWords();
    click(words->cb_add);
    enter(words->sle_title, GetParam().title);
    enter(words->mle_input, QStringLiteral("不该写出"));
    ASSERT_EQ(words->sle_title->Text(), GetParam().title);
    click(words->cb_add);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, Refused);
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
}

TEST_P(WordUnreadableTitleTest, RetitlingRefusesAndRenamesNothing)
{
    startWithFiles({{"a.txt", gb(QStringLiteral("文字"))}});
    openWords();
    replace(words->sle_title, GetParam().title);
    ASSERT_EQ(words->sle_title->Text(), GetParam().title);
    enter(words->mle_input, QStringLiteral("改过"));
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, Refused);
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("文字")));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, WordUnreadableTitleTest,
    ::testing::Values(TitleCase{"LeadingBlank", QStringLiteral(" a")}, TitleCase{"BlankAlone", QStringLiteral(" ")},
                      TitleCase{"BlanksBeforeChinese", QStringLiteral("  文章")},
                      TitleCase{"ArabicLetterMark", QStringLiteral("a\u061Cb")},
                      TitleCase{"LeftToRightMark", QStringLiteral("a\u200E")},
                      TitleCase{"RightToLeftMark", QStringLiteral("\u200Fb")},
                      TitleCase{"LeftToRightEmbedding", QStringLiteral("a\u202Ab")},
                      TitleCase{"RightToLeftEmbedding", QStringLiteral("a\u202Bb")},
                      TitleCase{"PopDirectionalFormatting", QStringLiteral("a\u202Cb")},
                      TitleCase{"LeftToRightOverride", QStringLiteral("a\u202Db")},
                      TitleCase{"RightToLeftOverride", QStringLiteral("txt.\u202Eexe")},
                      TitleCase{"LeftToRightIsolate", QStringLiteral("\u2066a")},
                      TitleCase{"RightToLeftIsolate", QStringLiteral("a\u2067")},
                      TitleCase{"FirstStrongIsolate", QStringLiteral("a\u2068b")},
                      TitleCase{"PopDirectionalIsolate", QStringLiteral("a\u2069b")}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

class WordOrdinaryTitleTest : public WordWindowTest {};

// The neighbours of the refused characters stay ordinary titles.
TEST_F(WordOrdinaryTitleTest, BlanksInsideOrAtTheEndAndOtherFormatCharactersAreSaved)
{
    startWithFiles({});
    openWords();
    const QStringList titles = {QStringLiteral("a b"),        QStringLiteral("a "),
                                QStringLiteral("\u200Db"),    QStringLiteral("a\u2060b"),
                                QStringLiteral("\u202F前"),   QStringLiteral("\u3000前"),
                                QStringLiteral("\u0639\u0631\u0628\u064A")};
    for (const QString& title : titles) {
        click(words->cb_add);
        enter(words->sle_title, title);
        enter(words->mle_input, QStringLiteral("正文"));
        click(words->cb_add);
        EXPECT_TRUE(fake.messages->requests.empty()) << qPrintable(title);
        EXPECT_TRUE(folder.exists("part/" + title + ".txt")) << qPrintable(title);
    }
}

struct ExistingName {
    const char* name;
    QString file;
};

void PrintTo(const ExistingName& c, std::ostream* os)
{
    *os << c.name;
}

class WordExistingNameTest : public WordWindowTest, public ::testing::WithParamInterface<ExistingName> {};

TEST_P(WordExistingNameTest, IsListedPractisedEditedAndDeleted)
{
    const QString file = GetParam().file;
    startWithFiles({{"a.txt", gb(QStringLiteral("别的"))}, {file, gb(QStringLiteral("中文"))}});

    // The practice window lists and loads it.
    loadArticle(file);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("中文"));

    openWords();
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(listed().contains(file));
    clickItem(file);
    EXPECT_EQ(words->current_fname, file);
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("中文"));
    enter(words->mle_input, QStringLiteral("字"));
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(folder.readBytes("part/" + file), gb(QStringLiteral("中文字")));
    EXPECT_EQ(words->current_fname, file);

    fake.messages->answers.push_back(1);  // Yes
    click(words->cb_del);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().buttons, pf::Buttons::YesNo);
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Names, WordExistingNameTest,
                         ::testing::Values(ExistingName{"LeadingBlank", QStringLiteral(" 前.txt")},
                                           ExistingName{"RightToLeftOverride", QStringLiteral("a\u202Eb.txt")},
                                           ExistingName{"LeftToRightMark", QStringLiteral("\u200E前.txt")}),
                         [](const ::testing::TestParamInfo<ExistingName>& info) { return std::string(info.param.name); });

}  // namespace
