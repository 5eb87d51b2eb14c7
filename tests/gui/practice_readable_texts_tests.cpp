// Texts the practice window shows can be read whole: the progress label keeps
// its text on one line, the step and article lists open as wide as their
// longest entry, the candidate pop-up's pinyin column fits beside its scroll
// bar, and the explanation list keeps the chosen topic in sight when its
// height changes.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <map>
#include <string>

namespace {

// The rightmost column of a picture with a pixel darker than `below`, -1
// when there is none.
int rightmostInk(const QImage& image, int below = 160)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < below)
                return x;
    return -1;
}

// ---- the progress label ------------------------------------------------------

struct Progress {
    const char* name;
    long checked;
    long length;
    bool whole;  // the text fits at some size from 9 down to 7 points
};

void PrintTo(const Progress& c, std::ostream* os) { *os << c.name; }

class ProgressLabelTest : public PracticeWindowTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(ProgressLabelTest, StaysOnOneLine)
{
    const Progress& c = GetParam();
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    pf::StaticText& label = *w->st_jd;
    EXPECT_EQ(label.geometry().right() + 1, w->pb_1->x()) << "the label reaches to the page button";

    // The ticker writes the label.
    w->grid.ll_hznum = c.checked;
    w->text.ll_flen = c.length;
    w->Timer(1);
    ASSERT_TRUE(timer()->tick());
    const QString text = label.Text();
    ASSERT_TRUE(text.endsWith(QStringLiteral("/共%1字").arg(c.length))) << qPrintable(text);

    const QFont font = label.ShownFont();
    const QString shown = label.ShownText();
    const QFontMetrics metrics(font);
    EXPECT_GE(font.pointSizeF(), 7.0);
    EXPECT_LE(font.pointSizeF(), 9.0);
    EXPECT_LE(metrics.horizontalAdvance(shown), label.width()) << qPrintable(shown);
    EXPECT_LE(metrics.height(), label.height());
    if (c.whole) {
        EXPECT_EQ(shown, text);
        if (font.pointSizeF() < 9.0) {  // the largest size that fits
            QFont larger = font;
            larger.setPointSizeF(font.pointSizeF() + 0.5);
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), label.width());
        }
    } else {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
        EXPECT_EQ(font.pointSizeF(), 7.0);
    }

    // Drawn: the last character stands at the end of the one line.
    const int ink = rightmostInk(label.grab().toImage());
    EXPECT_GE(ink, metrics.horizontalAdvance(shown) - metrics.horizontalAdvance(shown.right(1)));
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressLabelTest,
                         ::testing::Values(Progress{"ShortText", 3, 80, true},
                                           Progress{"AllOf999", 999, 999, true},
                                           Progress{"HalfOf999", 500, 999, true},
                                           Progress{"EightDigitsAreCutShort", 12345678, 12345678, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the drop-down lists -------------------------------------------------------

struct ListCase {
    const char* name;
    bool steps;         // ddlb_1 (steps) or ddlb_3 (articles)
    int repeat;         // how often the long entry repeats its words
    const char* style;  // the widget style the list is drawn in
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class OpenListTest : public PracticeWindowTest, public ::testing::WithParamInterface<ListCase> {};

// Styles live as long as the application object, which deletes them at the
// end of the test program: the windows they draw outlive each test's body.
QStyle* styleNamed(const char* name)
{
    static std::map<std::string, QStyle*> made;
    QStyle*& style = made[name];
    if (!style) {
        style = QStyleFactory::create(QString::fromLatin1(name));
        if (style)
            style->setParent(qApp);
    }
    return style;
}

TEST_P(OpenListTest, IsAsWideAsItsLongestEntry)
{
    const ListCase& c = GetParam();
    folder.writeSmallData();
    const QString longName = QStringLiteral("很长的名字").repeated(c.repeat);
    if (c.steps)
        folder.writeUtf8("explain/explain.txt", QStringLiteral("序号\t步骤\t步骤说明\t拆字说明\r\n"
                                                               "1\t第一步 笔画\t练习横竖\t1\r\n"
                                                               "2\t%1\t木字组合\t2\r\n")
                                                    .arg(longName));
    else
        folder.writeGb("part/" + longName + ".txt", QStringLiteral("一二"));
    start();
    ASSERT_NE(w, nullptr);
    pf::DropDownList& list = c.steps ? *w->ddlb_1 : *w->ddlb_3;
    QStyle* style = styleNamed(c.style);
    ASSERT_NE(style, nullptr) << c.style;
    list.setStyle(style);

    QTest::mouseClick(&list, Qt::LeftButton);
    processEvents();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(view->isVisible());

    QString longest;
    for (int i = 1; i <= list.TotalItems(); ++i)
        if (list.Text(i).size() > longest.size())
            longest = list.Text(i);
    ASSERT_TRUE(longest.startsWith(longName));
    const int needed = QFontMetrics(view->font()).horizontalAdvance(longest);
    const int screen = list.screen()->availableGeometry().width();
    EXPECT_GT(needed, list.width()) << "the entry is wider than the closed list";
    EXPECT_GE(view->viewport()->width(), std::min(needed, screen - 40));
    EXPECT_LE(view->window()->width(), screen);
    list.hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Table, OpenListTest,
                         ::testing::Values(ListCase{"StepList", true, 4, "Fusion"},
                                           ListCase{"ArticleList", false, 4, "Fusion"},
                                           ListCase{"StepListInWindowsStyle", true, 4, "Windows"},
                                           ListCase{"ArticleListInWindowsStyle", false, 4, "Windows"},
                                           ListCase{"StepListWiderThanTheScreen", true, 16, "Windows"},
                                           ListCase{"ArticleListWiderThanTheScreen", false, 16, "Fusion"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the candidate pop-up ------------------------------------------------------

class CandidatePopupTest : public PracticeWindowTest {};

TEST_F(CandidatePopupTest, PinyinColumnFitsBesideTheScrollBar)
{
    folder.writeSmallData();
    folder.writeUtf8("searchf3.psr", QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\n"
                                                    "一\ta\t1\t\t一\tyi1\n"
                                                    "壮\tawxy\t1\t\t丬士\tzhuang1\n"
                                                    "双\tawxw\t1\t\t又又\tshuang1\n"
                                                    "墙\tawxz\t1\t\t土十\tqiang2\n"));
    start();
    ASSERT_NE(w, nullptr);
    typeKeys(QStringLiteral("aw"));
    pf::DataWindow& popup = *w->dw_filter;
    ASSERT_TRUE(popup.isVisible());
    ASSERT_EQ(popup.RowCount(), 3);
    const QScrollBar* bar = popup.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());

    const QImage image = popup.grab().toImage();
    for (long row = 1; row <= popup.RowCount(); ++row) {
        const QString pinyin = popup.GetItemString(row, u"tmp_py").value_or(QString());
        const QString code = popup.GetItemString(row, u"enter3").value_or(QString());
        for (const auto& [column, text] : {std::pair{QStringLiteral("enter3"), code},
                                           std::pair{QStringLiteral("tmp_py"), pinyin}}) {
            const QRect cell = popup.cellRect(row, column);
            const int advance = QFontMetrics(popup.cellFont(column)).horizontalAdvance(text);
            EXPECT_LE(advance, cell.width()) << qPrintable(text);
            EXPECT_LE(cell.right(), bar->x() - 1) << qPrintable(text);
        }
        // Drawn whole: the ink of the row's pinyin ends before the scroll bar
        // and where the whole text ends.
        const QRect cell = popup.cellRect(row, QStringLiteral("tmp_py"));
        const QFontMetrics metrics(popup.cellFont(QStringLiteral("tmp_py")));
        const int ink = rightmostInk(image.copy(cell.left(), cell.top(), bar->x() - cell.left(), cell.height()));
        EXPECT_GE(ink, metrics.horizontalAdvance(pinyin) - metrics.horizontalAdvance(pinyin.right(1)))
            << qPrintable(pinyin);
    }
}

// ---- the explanation list ------------------------------------------------------

class ExplanationListTest : public PracticeWindowTest {};

TEST_F(ExplanationListTest, KeepsTheChosenTopicInSightWhenItsHeightChanges)
{
    folder.copyBundledData();
    start();
    ASSERT_NE(w, nullptr);
    pf::DataWindow& topics = *w->dw_sm;
    ASSERT_GE(topics.RowCount(), 8);

    // Topic 6 comes with its picture: the list grows.
    const int before = topics.height();
    QTest::mouseClick(&topics, Qt::LeftButton, {}, topics.cellRect(6, QStringLiteral("as_name")).center());
    processEvents();
    ASSERT_GT(topics.height(), before);

    // Step 6 shows topic 8, and the list shrinks again.
    choose(w->ddlb_1, 6);
    processEvents();
    ASSERT_EQ(w->ddlb_1->SelectedIndex(), 6);
    ASSERT_EQ(topics.height(), before);
    EXPECT_TRUE(topics.IsSelected(8));
    const QRect seen = topics.cellRect(8, QStringLiteral("as_name"));
    EXPECT_GE(seen.top(), 0);
    EXPECT_LE(seen.bottom(), topics.height() - 1) << "topic 8 is in sight";
    EXPECT_LE(topics.FirstRowOnPage(), 8);
    EXPECT_GE(topics.LastRowOnPage(), 8);
}

}  // namespace
