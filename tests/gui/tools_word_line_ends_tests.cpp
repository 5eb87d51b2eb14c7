// The lines an article shows in the article manager come back after 修改:
// a lone CR and a lone LF of the file that an edit brings side by side are
// two line ends in the box, so they are written as CR and CR LF, never as
// the CR LF that would read as one. The box's text, the saved text, its
// character count and the edit button agree with the bytes written.

#include "support/word_fixture.h"

#include <ostream>

namespace {

struct LineEndCase {
    const char* name;
    QByteArray file;   // part/a.txt
    const char* keys;  // into the text box (see script())
    QByteArray written;
};

void PrintTo(const LineEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordLineEndsTest : public WordWindowTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(WordLineEndsTest, ReopenedTheArticleShowsTheLinesTheBoxShowed)
{
    const LineEndCase& c = GetParam();
    startWithFiles({{"a.txt", c.file}, {"b.txt", "b"}});
    openWords();
    ASSERT_EQ(words->current_fname, QStringLiteral("a.txt"));
    click(words->mle_input);
    script(c.keys);
    const QStringList lines = shownLines();
    const QString text = QString::fromLatin1(c.written);
    EXPECT_EQ(words->mle_input->Text(), text);
    EXPECT_TRUE(words->cb_edi->Enabled());

    click(words->cb_edi);
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(folder.readBytes("part/a.txt").toHex(' '), c.written.toHex(' '));
    EXPECT_EQ(words->current_txt, text);
    EXPECT_FALSE(words->cb_edi->Enabled());

    // Another article, then this one again; and the manager opened anew.
    clickItem("b.txt");
    clickItem("a.txt");
    EXPECT_EQ(shownLines(), lines);
    EXPECT_EQ(words->mle_input->Text(), text);
    EXPECT_EQ(words->windowTitle(), QStringLiteral("文章：a   字数：%1").arg(text.size()));
    EXPECT_FALSE(words->cb_edi->Enabled());
    openWords();
    EXPECT_EQ(shownLines(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WordLineEndsTest,
    ::testing::Values(
        // a, CR, b, LF, c: b erased from either side.
        LineEndCase{"CrAndLfMetByDelete", "a\rb\nc", "^|>", "a\r\r\nc"},
        LineEndCase{"CrAndLfMetByBackspace", "a\rb\nc", "^|~<", "a\r\r\nc"},
        LineEndCase{"TwoPairsMet", "1\r2\n3\r4\n5", "^|>||>", "1\r\r\n3\r\r\n5"},
        LineEndCase{"CrAndTheFirstOfTwoLfsMet", "a\rb\n\nc", "^|>", "a\r\r\n\nc"},
        // LF then CR, and CR LF then LF, read as two line ends already.
        LineEndCase{"LfAndCrMet", "a\nb\rc", "^|>", "a\n\rc"},
        LineEndCase{"CrLfAndLfMet", "a\r\nb\nc", "^|>", "a\r\n\nc"}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

class WordLineEndEditTest : public WordWindowTest {};

// The character typed back where it was erased is no change.
TEST_F(WordLineEndEditTest, TypingTheErasedCharacterBackDisablesTheEditAgain)
{
    startWithFiles({{"a.txt", "a\rb\nc"}});
    openWords();
    click(words->mle_input);
    script("^|>");
    ASSERT_TRUE(words->cb_edi->Enabled());
    script("b");
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("a\rb\nc"));
    EXPECT_FALSE(words->cb_edi->Enabled());
}

}  // namespace
