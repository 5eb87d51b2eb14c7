// The encoding the article manager writes: GB18030 wherever those bytes read
// back as the text the learner typed (also the short texts whose GB18030
// bytes are well-formed UTF-8 too), UTF-8 where they would read otherwise.
// The learner types the title and the text and clicks 添加 and 保存.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "tools/w_word.h"

#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

struct SavedCase {
    const char* name;
    std::vector<const char*> typed;  // ASCII pieces are keys, others an input-method commit
    QByteArray bytes;                // the article file afterwards
};

void PrintTo(const SavedCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordSavedEncoding : public PracticeWindowTest, public ::testing::WithParamInterface<SavedCase> {
protected:
    ~WordSavedEncoding() override
    {
        delete words.data();
    }

    w_word* openWords()
    {
        delete words.data();
        words = new w_word(*app);
        words->show();
        processEvents();
        return words;
    }

    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        processEvents();
    }

    static void type(QWidget* widget, const QString& piece)
    {
        const bool ascii = std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            QTest::keyClicks(widget, piece);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(piece);
            QCoreApplication::sendEvent(widget, &commit);
        }
        processEvents();
    }

    QPointer<w_word> words;
};

TEST_P(WordSavedEncoding, TheSavedFileReadsBackAsTyped)
{
    const SavedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOnSmallData());
    openWords();

    click(words->cb_add);
    ASSERT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    click(words->sle_title);
    type(words->sle_title, QStringLiteral("t"));
    click(words->mle_input);
    QString text;
    for (const char* piece : c.typed) {
        type(words->mle_input, QString::fromUtf8(piece));
        text += QString::fromUtf8(piece);
    }
    ASSERT_EQ(words->mle_input->Text(), text);
    click(words->cb_add);
    ASSERT_TRUE(fake.messages->requests.empty());

    EXPECT_EQ(folder.readBytes("part/t.txt").toHex(' '), c.bytes.toHex(' '));

    // Opened again, the list item clicked: the text as typed.
    openWords();
    int item = 0;
    for (int i = 1; i <= words->lb_list->TotalItems(); ++i)
        if (words->lb_list->Text(i) == QStringLiteral("t.txt"))
            item = i;
    ASSERT_GT(item, 0);
    QListWidget* list = words->lb_list;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(item - 1)).center());
    processEvents();
    EXPECT_EQ(words->current_fname, QStringLiteral("t.txt"));
    EXPECT_EQ(words->mle_input->Text(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordSavedEncoding,
    ::testing::Values(
        SavedCase{"LoneMo", {"模"}, QByteArray("\xC4\xA3")},
        SavedCase{"LoneYi", {"一"}, QByteArray("\xD2\xBB")},
        SavedCase{"ShiYiShiMo", {"十一时模"}, QByteArray("\xCA\xAE\xD2\xBB\xCA\xB1\xC4\xA3")},
        SavedCase{"OrdinaryChinese", {"中文"}, QByteArray("\xD6\xD0\xCE\xC4")},
        SavedCase{"AccentedLetter", {"ë"}, QByteArray("\x81\x30\x8A\x35")},
        SavedCase{"AsciiOnly", {"abc"}, QByteArray("abc")},
        // 61 C4 A3 would read as the UTF-8 "aģ": this one is stored in UTF-8.
        SavedCase{"LetterThenMo", {"a", "模"}, QByteArray("a\xE6\xA8\xA1")}),
    [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
