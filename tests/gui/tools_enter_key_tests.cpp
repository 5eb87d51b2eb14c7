// Enter on a focused push button: a tool window presses that button (and
// no other, not its default button); in the practice window Enter and Esc
// click nothing.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "tools/w_admin.h"
#include "tools/w_seek.h"
#include "tools/w_word.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Counts the clicks of every push button of a window.
class ButtonClicks {
public:
    explicit ButtonClicks(QWidget& window)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (!button->objectName().isEmpty())
                spies_[button->objectName()] = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    }
    // The names of the buttons clicked, each as often as it was.
    QStringList clicked() const
    {
        QStringList out;
        for (const auto& [name, spy] : spies_)
            for (qsizetype i = 0; i < spy->count(); ++i)
                out << name;
        return out;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> spies_;
};

class EnterKeyTest : public PracticeWindowTest {
public:  // the cases of the table drive it
    ~EnterKeyTest() override { delete articles.data(); }

    // Presses Tab in the focused control until the named button has the
    // focus (the window's real focus chain).
    void tabTo(QWidget& window, const QString& name)
    {
        for (int i = 0; i < 30 && QApplication::focusWidget()->objectName() != name; ++i)
            pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
        ASSERT_EQ(QApplication::focusWidget()->window(), &window);
    }

    QWidget* openLookup()
    {
        start(QStringLiteral("-s"));
        return app->lookupWindow();
    }

    QWidget* openArticles()
    {
        start();
        articles = new w_word(*app);  // shown without its modal loop
        articles->show();
        processEvents();
        return articles;
    }

    QWidget* openAdmin()
    {
        folder.writeGb("config.ini", "[Save]\r\nAdministrator=true\r\n");
        start();
        doubleClick(w->p_qr);
        return app->adminWindow();
    }

    QPointer<w_word> articles;
};

struct ButtonCase {
    const char* window;
    const char* button;
    std::function<QWidget*(EnterKeyTest&)> open;
};

void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.button;
}

class ToolEnterKeyTest : public EnterKeyTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ToolEnterKeyTest, EnterOnAFocusedButtonPressesThatButtonOnly)
{
    folder.writeSmallData();
    QWidget* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isActiveWindow());
    const QString name = QString::fromLatin1(GetParam().button);
    tabTo(*window, name);
    const ButtonClicks clicks(*window);
    fake.messages->answers.push_back(2);  // No to a question it asks

    pressKey(Qt::Key_Return);
    EXPECT_EQ(clicks.clicked(), QStringList{name});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolEnterKeyTest,
    ::testing::Values(
        // On the edition switch, Enter asks about the edition; 查询 is the
        // default button only for the other controls.
        ButtonCase{"Lookup", "cb_ff", [](EnterKeyTest& t) { return t.openLookup(); }},
        ButtonCase{"Lookup", "cb_sc", [](EnterKeyTest& t) { return t.openLookup(); }},
        ButtonCase{"Articles", "cb_add", [](EnterKeyTest& t) { return t.openArticles(); }},
        ButtonCase{"Articles", "cb_del", [](EnterKeyTest& t) { return t.openArticles(); }},
        ButtonCase{"Admin", "cb_double", [](EnterKeyTest& t) { return t.openAdmin(); }},
        ButtonCase{"Admin", "cb_check", [](EnterKeyTest& t) { return t.openAdmin(); }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
        return std::string(info.param.window) + "_" + info.param.button;
    });

TEST_F(EnterKeyTest, EnterOnTheEditionSwitchAsksAboutTheEdition)
{
    folder.writeSmallData();
    auto* seek = qobject_cast<w_seek*>(openLookup());
    ASSERT_NE(seek, nullptr);
    tabTo(*seek, QStringLiteral("cb_ff"));
    fake.messages->answers.push_back(1);  // Yes
    pressKey(Qt::Key_Return);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("提示："));
    EXPECT_EQ(seek->cb_ff->Text(), QStringLiteral("f2"));
    EXPECT_TRUE(seek->cb_ff->hasFocus());
}

TEST_F(EnterKeyTest, PracticeWindowButtonsTakeNeitherEnterNorEscape)
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    const ButtonClicks clicks(*w);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(w->cb_4), static_cast<QAbstractButton*>(w->cb_5),
                                    static_cast<QAbstractButton*>(w->cb_6), static_cast<QAbstractButton*>(w->cb_help),
                                    static_cast<QAbstractButton*>(w->pb_1), static_cast<QAbstractButton*>(w->pb_2)}) {
        // The learner presses the button and slides off it: the button has
        // the focus and was not clicked.
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
        processEvents();
        ASSERT_TRUE(button->hasFocus()) << button->objectName().toStdString();
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(clicks.clicked(), QStringList()) << button->objectName().toStdString();
    }
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(app->lookupWindow(), nullptr);
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
}

}  // namespace
