// The page label between the page buttons: ◀ lies over its left end, yet the
// whole page text stays in view, also with many pages.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"

#include <QImage>

namespace {

const QString Known = QStringLiteral("一二三十干木林森人从众口中日月明好女子文");

struct LabelCase {
    const char* name;
    int turns;  // clicks on ▶ after the first page
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class PageLabelTest : public PracticeWindowTest, public ::testing::WithParamInterface<LabelCase> {};

// Dark pixels of the label drawn alone, left of `from` and from `to` on.
int darkOutside(const QImage& image, int from, int to, bool inside)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool dark = qAlpha(p) > 128 && qGray(p) < 110;
            const bool between = x >= from && x < to;
            if (dark && between == inside)
                ++count;
        }
    return count;
}

TEST_P(PageLabelTest, TheWholeTextStandsBetweenThePageButtons)
{
    folder.writeSmallData();
    folder.writeGb("part/长文.txt", Known.repeated(50));  // 50 pages
    start();
    loadArticle(QStringLiteral("长文.txt"));
    for (int i = 0; i < GetParam().turns; ++i)
        click(w->pb_2);

    ASSERT_EQ(w->st_page->Text(), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(w->st_page->ShownText(), w->st_page->Text());
    const QImage drawn = w->st_page->grab().toImage();
    const int free = w->pb_1->geometry().right() + 1 - w->st_page->x();
    const int end = w->pb_2->geometry().left() - w->st_page->x();
    EXPECT_GT(darkOutside(drawn, free, end, true), 0) << "the text is drawn";
    EXPECT_EQ(darkOutside(drawn, free, end, false), 0) << "no part of it lies under a page button";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLabelTest,
                         ::testing::Values(LabelCase{"FirstOfFifty", 0, "第1页/共50页"},
                                           LabelCase{"SeventeenthOfFifty", 16, "共50页 第17页"}),
                         test_names::ByName{});

}  // namespace
