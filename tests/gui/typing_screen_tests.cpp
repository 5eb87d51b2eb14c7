// What the screen shows while the learner types: the window repaints only
// the parts that changed (a cell, the open cell's editor, the candidate
// pop-up, laid over the grid as one see-through picture), and after every
// key that is exactly what painting the whole window afresh gives.

#include "typing_support.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

QImage screenOf(const QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures differ, for the message of a failure.
QString difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box.isNull() ? QStringLiteral("none")
                        : QStringLiteral("%1x%2 at %3,%4").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y());
}

class TypingScreenTest : public TypingWindowTest {
protected:
    void SetUp() override
    {
        // The text cursor does not blink between the two pictures.
        QApplication::setCursorFlashTime(0);
        TypingWindowTest::SetUp();
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime_); }

    // Plays the keys, then compares the screen with the window painted whole.
    void playAndCompare(const QString& keys, const char* where)
    {
        play(keys);
        const QImage screen = screenOf(*w);
        const QImage afresh = paintedAfresh(*w);
        EXPECT_TRUE(screen == afresh) << where << ", after " << qPrintable(keys) << ": "
                                      << qPrintable(difference(screen, afresh));
    }

private:
    const int flashTime_ = QApplication::cursorFlashTime();
};

TEST_F(TypingScreenTest, AfterEveryKeyTheScreenShowsWhatPaintingTheWholeWindowGives)
{
    ASSERT_FALSE(screenOf(*w).isNull());
    const QString text = QStringLiteral("一二三十木林森人从众口日月明好女子文中一二");
    showText(text);
    // Letters that list candidates, a Backspace that shortens the list and
    // one that hides it, commits by Space and Enter that colour the checked
    // cells, a wrong entry, a choice by number, Esc.
    for (const char* keys : {"a", "b", "{Back}", "{Back}", "{Back}", "a{Space}", "ab", "{Enter}", "x{Space}", "c",
                             "cc", "2", "d{Enter}", "e", "{Esc}", "fg{Space}"})
        playAndCompare(QString::fromLatin1(keys), "in line 1");
    // The pop-up under the cells of the second line.
    showText(text);
    for (int cell = 1; cell <= 10; ++cell)
        play(QStringLiteral("{Enter}"));
    for (const char* keys : {"a", "ab", "{Back}", "{Space}"})
        playAndCompare(QString::fromLatin1(keys), "in line 2");
}

// ---- the grid control on its own -----------------------------------------------

pf::DwColumn box(const QString& name, int x, int y, int tabOrder)
{
    pf::DwColumn c;
    c.name = name;
    c.x = x;
    c.y = y;
    c.width = 219;
    c.height = 100;
    c.font = {QStringLiteral("宋体"), 16};
    c.backColor = pf::colour::White;
    c.alignment = pf::DwAlign::Centre;
    c.tabOrder = tabOrder;
    return c;
}

// Two lines of three cells with a frame and a divider, and a see-through
// list laid over part of them.
class GridScreenTest : public ::testing::Test {
protected:
    GridScreenTest()
    {
        window.resize(400, 300);
        pf::ControlDesign spec;
        spec.name = "dw_cells";
        spec.kind = pf::ControlKind::DataWindow;
        spec.width = 1700;
        spec.height = 1000;
        spec.tabOrder = 10;
        cells = new pf::DataWindow(spec, &window);
        pf::DataWindowObject o;
        o.name = "d_cells";
        o.detailHeight = 1000;
        o.backColor = pf::colour::LightBlue;
        pf::DwText frame;
        frame.name = "t_1";
        frame.x = 10;
        frame.y = 10;
        frame.width = 1600;
        frame.height = 600;
        frame.border = pf::Border::Lowered3D;
        frame.backColor = pf::colour::WindowBackground;
        o.objects.emplace_back(frame);
        pf::DwLine divider;
        divider.x1 = 10;
        divider.y1 = 300;
        divider.x2 = 1600;
        divider.y2 = 300;
        divider.penWidth = 5;
        o.objects.emplace_back(divider);
        for (int line = 0; line < 2; ++line)
            for (int k = 1; k <= 3; ++k) {
                const QString name = QStringLiteral("c%1").arg(line * 3 + k);
                o.columns << name;
                o.objects.emplace_back(box(name, 40 + (k - 1) * 500, 60 + line * 320, line * 3 + k));
            }
        cells->SetDataObject(o);
        cells->InsertRow(0);

        spec.name = "dw_list";
        spec.x = 600;
        spec.y = 200;
        spec.width = 576;
        spec.height = 700;
        spec.tabOrder = 0;
        spec.vScroll = true;
        spec.transparency = 20;
        spec.border = pf::Border::Box;
        list = new pf::DataWindow(spec, &window);
        list->SetDataObject(pf::makeListObject("d_list", {"hz", "enter3"}, {{"hz", 110, ""}, {"enter3", 300, ""}},
                                               {QStringLiteral("宋体"), 12}));
        list->ImportString(QStringLiteral("木\tc\n林\tcc\n森\tccc\n人\td\n"), 1);

        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    pf::DataWindow* cells = nullptr;
    pf::DataWindow* list = nullptr;
};

TEST_F(GridScreenTest, CellsWrittenFilteredAndRecolouredReachTheScreen)
{
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a cell beside the open one", [&] { cells->SetItem(1, u"c2", QStringLiteral("木")); }},
        {"a cell under the list", [&] { cells->SetItem(1, u"c6", QStringLiteral("林")); }},
        {"the open cell", [&] { cells->SetItem(1, u"c1", QStringLiteral("abc")); }},
        {"a cell emptied", [&] { cells->SetItem(1, u"c2", QString()); }},
        {"a cell recoloured", [&] { cells->Modify(QStringLiteral("c6.Color='255'")); }},
        {"a cell written straight into the store", [&] { cells->store().SetItem(1, u"c4", QStringLiteral("x")); }},
        {"the list filtered", [&] {
             list->SetFilter(QStringLiteral("left(enter3, 1) = 'c'"));
             list->Filter();
         }},
        {"the list sorted", [&] {
             list->SetSort(QStringLiteral("enter3 D"));
             list->Sort();
         }},
        {"the list emptied", [&] {
             list->SetFilter(QStringLiteral("enter3 = 'q'"));
             list->Filter();
         }},
        {"the list hidden", [&] { list->Hide(); }},
        {"a cell written where the list was", [&] { cells->SetItem(1, u"c6", QStringLiteral("森")); }},
    };
    for (const Step& step : steps) {
        const QImage before = screenOf(window);
        step.change();
        settle();
        const QImage screen = screenOf(window);
        const QImage afresh = paintedAfresh(window);
        EXPECT_FALSE(screen == before) << step.what << ": nothing changed on the screen";
        EXPECT_TRUE(screen == afresh) << step.what << ": " << qPrintable(difference(screen, afresh));
    }
}

}  // namespace
