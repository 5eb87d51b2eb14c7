// A cell reopened with Backspace shows the character it produced in the
// colour it was checked with, and the first key, preedit, paste or commit
// replaces that character. Whatever the learner then enters with another
// input method is checked as such, also when it is the very character the
// cell shows; without an edit the cell is committed as before.

#include "gui/typing_support.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>

namespace {

constexpr const char* kBlue = "16711680";
constexpr const char* kRed = "255";

class ReopenedCellTest : public TypingWindowTest {
protected:
    void SetUp() override
    {
        TypingWindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Cell 1 filled as `firstEntry` says, then reopened from cell 2.
    void fillThenReopen(const QString& text, const QString& firstEntry, bool byInputMethod)
    {
        showText(text);
        if (byInputMethod)
            commitInputMethod(firstEntry);
        else
            play(firstEntry);
        ASSERT_EQ(w->grid.ll_colname, 2);
        play(QStringLiteral("{Back}"));
        ASSERT_EQ(w->grid.ll_colname, 1);
        ASSERT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
        ASSERT_EQ(w->grid.ll_hznum, 0);
    }

    void preedit(const QString& text)
    {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
        processEvents();
    }
};

enum class Again { Commit, Keys, Paste, NoEdit };

struct ReentryCase {
    const char* name;
    const char* text;
    const char* firstEntry;  // keys, or an input-method commit
    bool firstByInputMethod;
    Again again;
    const char* entered;     // what is entered again (nothing for NoEdit)
    const char* colour;      // of cell 1 afterwards
};

void PrintTo(const ReentryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReentryTest : public ReopenedCellTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, EnteringTheShownCharacterAgainChecksItAndOpensTheNextCell)
{
    const ReentryCase& c = GetParam();
    fillThenReopen(QString::fromUtf8(c.text), QString::fromUtf8(c.firstEntry), c.firstByInputMethod);
    const QString entered = QString::fromUtf8(c.entered);

    switch (c.again) {
    case Again::Commit:
        commitInputMethod(entered);
        break;
    case Again::Keys:
        play(entered);
        break;
    case Again::Paste:
        QApplication::clipboard()->setText(entered);
        pressKey(Qt::Key_V, Qt::ControlModifier);
        break;
    case Again::NoEdit:
        play(QStringLiteral("{Enter}"));  // against the small field Backspace cleared
        break;
    }

    EXPECT_EQ(colour(1), QLatin1String(c.colour));
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_colname, 2);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code2"));
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code2")), 10);
    EXPECT_FALSE(w->dw_filter->Visible());
    if (c.again != Again::NoEdit) {
        EXPECT_EQ(cell("as_code1"), entered);
        EXPECT_EQ(cell("as_hz1"), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReentryTest,
    ::testing::Values(
        ReentryCase{"CodeThenInputMethodCommit", "林木", "cc{Space}", false, Again::Commit, "林", kBlue},
        ReentryCase{"InputMethodTwice", "林木", "林", true, Again::Commit, "林", kBlue},
        ReentryCase{"CapitalTypedTwice", "A木", "A", false, Again::Keys, "A", kBlue},
        ReentryCase{"CodeThenPaste", "林木", "cc{Space}", false, Again::Paste, "林", kBlue},
        ReentryCase{"CodeThenEnterWithoutAnEdit", "林木", "cc{Space}", false, Again::NoEdit, "", kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReopenedCellTest, ShowsItsCharacterInItsCheckColourWithoutASelectionHighlight)
{
    fillThenReopen(QStringLiteral("林木"), QStringLiteral("林"), true);  // blue
    ASSERT_EQ(colour(1), QLatin1String(kBlue));
    QLineEdit* editor = w->dw_1->editor();
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->text(), QStringLiteral("林"));

    const QImage shown = editor->grab().toImage();
    EXPECT_GT(pixelsOf(shown, QColor(0, 0, 255)), 0);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(pixelsOf(shown, w->dw_1->palette().color(group, QPalette::Highlight)), 0);
}

struct FirstInputCase {
    const char* name;
    bool preedit;       // an input-method preedit, else a typed key
    const char* input;
    const char* text;   // the editor's text afterwards
};

void PrintTo(const FirstInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstInputTest : public ReopenedCellTest, public ::testing::WithParamInterface<FirstInputCase> {};

TEST_P(FirstInputTest, TheFirstInputReplacesTheShownCharacter)
{
    const FirstInputCase& c = GetParam();
    fillThenReopen(QStringLiteral("林木"), QStringLiteral("cc{Space}"), false);
    if (c.preedit)
        preedit(QString::fromUtf8(c.input));
    else
        play(QString::fromUtf8(c.input));
    EXPECT_EQ(w->dw_1->GetText(), QString::fromUtf8(c.text));
    EXPECT_EQ(w->grid.ll_colname, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstInputTest,
                         ::testing::Values(FirstInputCase{"TypedKey", false, "c", "c"},
                                           FirstInputCase{"Preedit", true, "lin", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
