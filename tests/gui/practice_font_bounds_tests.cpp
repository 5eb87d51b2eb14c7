// Saved font heights at start: a hand-edited FontSize or FontSize2 beyond
// what the cells can show is brought into the 8 to 72 point bound, so the
// characters stay in sight, and the bounded value is what close writes back.

#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/datawindow.h"

#include <QImage>

namespace {

struct SavedHeight {
    const char* name;
    const char* saved;     // FontSize and FontSize2 in the settings file
    const char* height;    // what every cell then has
    double targetPoints;   // the size the target characters are drawn in
};

void PrintTo(const SavedHeight& c, std::ostream* os) { *os << c.name; }

class SavedHeightTest : public PracticeWindowTest, public ::testing::WithParamInterface<SavedHeight> {};

// Dark pixels of a rendered cell: its character is in sight.
int darkPixels(pf::DataWindow& grid, const QString& column)
{
    const QImage image = grid.grab(grid.cellRect(1, column)).toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                ++dark;
    return dark;
}

TEST_P(SavedHeightTest, IsBroughtIntoTheBoundAtStart)
{
    const SavedHeight& c = GetParam();
    folder.writeSmallData();
    folder.writeUtf8("config.ini", QStringLiteral("[Save]\r\nEnabled=true\r\nPart=1\r\n[UI]\r\nFontSize=%1\r\n"
                                                  "FontSize2=%1\r\n")
                                       .arg(QLatin1String(c.saved)));
    start();
    ASSERT_NE(w, nullptr);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_chinese%1.Font.Height").arg(i)), QLatin1String(c.height));
        EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_code%1.Font.Height").arg(i)), QLatin1String(c.height));
    }
    EXPECT_EQ(w->dw_1->cellFont(QStringLiteral("as_chinese1")).pointSizeF(), c.targetPoints);
    EXPECT_GT(darkPixels(*w->dw_1, QStringLiteral("as_chinese1")), 3) << "一 is drawn";

    closeWindow();
    EXPECT_EQ(pf::ProfileString(folder.file("config.ini"), QStringLiteral("UI"), QStringLiteral("FontSize"), {}),
              QLatin1String(c.height));
}

INSTANTIATE_TEST_SUITE_P(Table, SavedHeightTest,
                         ::testing::Values(SavedHeight{"HugePositive", "2147483647", "72", 72},
                                           SavedHeight{"HugeNegative", "-99999", "-72", 72},
                                           SavedHeight{"TinyNegative", "-2", "-8", 8},
                                           SavedHeight{"TinyPositive", "3", "8", 8},
                                           SavedHeight{"InsideTheBound", "-30", "-30", 30},
                                           SavedHeight{"PositiveInside", "40", "40", 40},
                                           SavedHeight{"ZeroIsTheDesign", "0", "0", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
