// How controls and windows look when drawn: the hint switch on the window
// colour, the sunken edge around the practice window's client area, and
// disabled buttons in grey in every window.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "tools/w_seek.h"
#include "tools/w_word.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// ---- the practice window -------------------------------------------------------

class PracticeLooksTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        start();
        ASSERT_NE(w, nullptr);
    }
};

TEST_F(PracticeLooksTest, HintSwitchIsDrawnOnTheWindowColour)
{
    const QImage image = w->cbx_f1->grab().toImage();
    const QRgb window = qRgb(166, 202, 240);
    // Above and below the box and the caption, from end to end.
    for (int y : {0, 1, image.height() - 2, image.height() - 1})
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(at(image, x, y), window) << x << "," << y;
}

TEST_F(PracticeLooksTest, ASunkenEdgeRunsAroundTheClientArea)
{
    const QImage image = w->grab().toImage();
    const QPalette& p = w->palette();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // Dark above and on the left, light below and on the right, also where
    // the header band and the explanation frame come close to the edge.
    for (int y : {bottom / 4, bottom / 2, bottom - 20}) {
        EXPECT_EQ(at(image, 0, y), p.color(QPalette::Dark).rgb()) << y;
        EXPECT_EQ(at(image, 1, y), p.color(QPalette::Shadow).rgb()) << y;
        EXPECT_EQ(at(image, right, y), p.color(QPalette::Light).rgb()) << y;
        EXPECT_EQ(at(image, right - 1, y), p.color(QPalette::Midlight).rgb()) << y;
    }
    for (int x : {20, image.width() / 2, right - 20}) {
        EXPECT_EQ(at(image, x, 0), p.color(QPalette::Dark).rgb()) << x;
        EXPECT_EQ(at(image, x, 1), p.color(QPalette::Shadow).rgb()) << x;
        EXPECT_EQ(at(image, x, bottom), p.color(QPalette::Light).rgb()) << x;
        EXPECT_EQ(at(image, x, bottom - 1), p.color(QPalette::Midlight).rgb()) << x;
    }
    // Inside the edge the window colour shows (left of the explanation frame).
    EXPECT_EQ(at(image, 2, bottom - 2), qRgb(166, 202, 240));
}

// ---- disabled buttons in every window -----------------------------------------

// The darkest pixel inside a rendered button, away from its frame: the
// colour its caption is drawn in.
int darkestCaptionGrey(QWidget& button)
{
    const QImage image = button.grab().toImage();
    int darkest = 255;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

class DisabledButtonTest;

struct DisabledButton {
    const char* name;
    // Opens the window, disables the button as the learner does and gives it.
    std::function<QPushButton*(DisabledButtonTest&)> disable;
    // Enables it again the same way.
    std::function<void(QPushButton&)> enable;
};

void PrintTo(const DisabledButton& c, std::ostream* os) { *os << c.name; }

class DisabledButtonTest : public PracticeWindowTest, public ::testing::WithParamInterface<DisabledButton> {
public:
    ~DisabledButtonTest() override { delete words.data(); }
    // The small data set and the program started with this command line.
    zerak& startWith(const QString& commandline)
    {
        folder.writeSmallData();
        start(commandline);
        return *app;
    }
    // The article manager, shown without its modal loop so the test can
    // drive it.
    w_word* openWords()
    {
        words = new w_word(startWith({}));
        words->show();
        processEvents();
        return words;
    }

private:
    QPointer<w_word> words;
};

TEST_P(DisabledButtonTest, DrawsItsCaptionInThePlatformsDisabledGrey)
{
    const DisabledButton& c = GetParam();
    QPushButton* button = c.disable(*this);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isEnabled());
    const QPalette platform = QApplication::palette();
    const int disabled = darkestCaptionGrey(*button);
    EXPECT_NEAR(disabled, qGray(platform.color(QPalette::Disabled, QPalette::ButtonText).rgb()), 40);

    c.enable(*button);
    ASSERT_TRUE(button->isEnabled());
    const int enabled = darkestCaptionGrey(*button);
    EXPECT_NEAR(enabled, qGray(platform.color(QPalette::Active, QPalette::ButtonText).rgb()), 40);
    EXPECT_GT(disabled, enabled + 60) << "disabled and enabled look different";
}

void clickOn(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
}

const DisabledButton kButtons[] = {
    {"EditInTheArticleManager",  // 修改, disabled until the text is changed
     [](DisabledButtonTest& t) -> QPushButton* { return t.openWords()->cb_edi; },
     [](QPushButton& button) {
         auto* words = static_cast<w_word*>(button.window());
         words->mle_input->setFocus();
         QTest::keyClick(words->mle_input, Qt::Key_A);
         QCoreApplication::processEvents();
     }},
    {"DeleteInTheArticleManager",  // 删除, disabled while a new article is added
     [](DisabledButtonTest& t) -> QPushButton* {
         w_word* words = t.openWords();
         clickOn(words->cb_add);
         return words->cb_del;
     },
     [](QPushButton& button) {
         auto* words = static_cast<w_word*>(button.window());
         words->sle_title->setFocus();
         QTest::keyClicks(words->sle_title, QStringLiteral("zz"));
         clickOn(words->cb_add);  // saves the new article
     }},
    {"SearchInTheLookup",  // 查询, disabled while results show as typed
     [](DisabledButtonTest& t) -> QPushButton* {
         w_seek* seek = t.startWith(QStringLiteral("-s")).lookupWindow();
         if (!seek)
             return nullptr;
         clickOn(seek->cbx_op);
         return seek->cb_sc;
     },
     [](QPushButton& button) { clickOn(static_cast<w_seek*>(button.window())->cbx_op); }},
};

INSTANTIATE_TEST_SUITE_P(EveryWindow, DisabledButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
