// Bytes of an article that no encoding reads (a broken copy, a stray byte of
// another code page) survive the article manager: 修改 and 保存 write them
// back as they were, whatever the learner changed elsewhere, and encode
// every character as the manager always does. A kept byte that would join a
// neighbour into a character goes to an encoding where it stays unread, and
// where there is none, is written as the replacement character the box
// shows.

#include "support/word_fixture.h"

#include "platform/services/files.h"

#include <ostream>

namespace {

// 十, FF (read as nothing), FE 80 (䜣), "abc", CR LF, 一, 81 cut off at the end.
const QByteArray Broken = QByteArray::fromHex("caaefffe806162630d0ad2bb81");

struct BytesCase {
    const char* name;
    QByteArray file;   // part/a.txt
    bool adding;       // 添加 first, then the article chosen in the list, saved with 保存
    const char* keys;  // into the text box (see script())
    QString title;     // typed as the new title; empty for none
    QByteArray written;
};

void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordKeptBytesTest : public WordWindowTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(WordKeptBytesTest, UndecodableBytesAreWrittenBackAsTheyWere)
{
    const BytesCase& c = GetParam();
    startWithFiles({{"0.txt", "0"}, {"a.txt", c.file}});
    openWords();
    if (c.adding)
        click(words->cb_add);
    clickItem("a.txt");
    ASSERT_EQ(words->cb_add->Text(), c.adding ? QStringLiteral("保存") : QStringLiteral("添加"));
    ASSERT_EQ(words->current_fname, QStringLiteral("a.txt"));
    ASSERT_EQ(words->mle_input->Text(), pf::decodeText(c.file));
    ASSERT_FALSE(words->cb_edi->Enabled());
    if (!c.adding) {
        // A letter typed at the end and erased again is no change.
        click(words->mle_input);
        script("$x");
        EXPECT_TRUE(words->cb_edi->Enabled());
        script("<");
        EXPECT_FALSE(words->cb_edi->Enabled());
    }

    if (*c.keys) {
        click(words->mle_input);
        script(c.keys);
    }
    if (!c.title.isEmpty())
        replace(words->sle_title, c.title);
    const QString shown = words->mle_input->toPlainText();
    click(c.adding ? words->cb_add : words->cb_edi);

    EXPECT_TRUE(fake.messages->requests.empty());
    const QString name = (c.title.isEmpty() ? QStringLiteral("a") : c.title) + QStringLiteral(".txt");
    EXPECT_EQ(folder.readBytes("part/" + name).toHex(' '), c.written.toHex(' '));
    EXPECT_EQ(folder.exists("part/a.txt"), c.adding || c.title.isEmpty());
    if (!c.adding) {
        EXPECT_FALSE(words->cb_edi->Enabled());
    }

    // Opened again, the article shows what the box showed.
    openWords();
    clickItem(name);
    EXPECT_EQ(words->mle_input->toPlainText(), shown);
    EXPECT_FALSE(words->cb_edi->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Files, WordKeptBytesTest,
    ::testing::Values(
        BytesCase{"Retitled", Broken, false, "", QStringLiteral("b"), Broken},
        BytesCase{"LetterTypedElsewhere", Broken, false, "^~~~~~~x", {},
                  QByteArray::fromHex("caaefffe80616263780d0ad2bb81")},
        BytesCase{"CharacterAfterTheByteErased", Broken, false, "^~~>", {},
                  QByteArray::fromHex("caaeff6162630d0ad2bb81")},
        BytesCase{"SavedFromTheAddingState", Broken, true, "", QStringLiteral("b"), Broken},
        BytesCase{"SavedFromTheAddingStateAfterAnEdit", Broken, true, "^z", QStringLiteral("b"),
                  QByteArray::fromHex("7acaaefffe806162630d0ad2bb81")},
        // The characters go to GB18030 as any article's; the stray byte
        // stays, and reads as nothing there too.
        BytesCase{"MarkedUtf8WithAStrayByte", QByteArray::fromHex("efbbbfe4b8ade69687ff616263"), false, "",
                  QStringLiteral("b"), QByteArray::fromHex("d6d0cec4ff616263")},
        // 中文 and 81: a typed "a" after the 81 would read as 丂 in GB18030,
        // and the UTF-8 bytes without a mark read as GB18030 too.
        BytesCase{"LetterTypedAfterTheLastByte", QByteArray::fromHex("d6d0cec481"), false, "$a", {},
                  QByteArray::fromHex("efbbbfe4b8ade6968781" "61")},
        // C3 and A9, erase the blank between them: every encoding would read
        // é or a character of its own; they are written as the replacement
        // characters the box shows.
        BytesCase{"TwoBytesBroughtTogether", QByteArray::fromHex("61c320a92062"), false, "^~~>", {},
                  QByteArray::fromHex("618431a4378431a4372062")}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

class WordReplacementCharacterTest : public WordWindowTest {};

// A replacement character the learner enters is a character like any other:
// the bytes of the one beside it stay, the new one is written as U+FFFD.
TEST_F(WordReplacementCharacterTest, AReplacementCharacterTypedIsWrittenAsTheCharacter)
{
    startWithFiles({{"a.txt", Broken}});
    openWords();
    click(words->mle_input);
    script("^~~");
    keys(QString(QChar(0xFFFD)));
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_EQ(folder.readBytes("part/a.txt").toHex(' '),
              QByteArray::fromHex("caaeff8431a437fe806162630d0ad2bb81").toHex(' '));
}

// Erasing a kept byte and entering the replacement character in its place
// is a change: 修改 writes the character.
TEST_F(WordReplacementCharacterTest, AKeptByteReplacedByATypedReplacementCharacterEnablesTheEdit)
{
    startWithFiles({{"a.txt", Broken}});
    openWords();
    click(words->mle_input);
    script("^~~<");
    EXPECT_TRUE(words->cb_edi->Enabled());
    keys(QString(QChar(0xFFFD)));
    EXPECT_EQ(words->mle_input->Text(), pf::decodeText(Broken));
    EXPECT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_EQ(folder.readBytes("part/a.txt").toHex(' '),
              QByteArray::fromHex("caae8431a437fe806162630d0ad2bb81").toHex(' '));
}

}  // namespace
