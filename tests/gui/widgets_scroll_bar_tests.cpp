// The grid's scroll bar keeps the pictures of its looks: every look it shows,
// new or kept, is what the style draws for a bar in that state.

#include "platform/widgets/cached_scroll_bar.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Look {
    const char* name;
    int maximum;
    int pageStep;
    int value;
    bool enabled;
    int height;
};

// Largest difference of one colour channel between the two pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(CachedScrollBar, EveryLookShownIsWhatTheStyleDrawsForIt)
{
    QWidget window;
    window.resize(120, 320);
    pf::CachedScrollBar kept(Qt::Vertical, &window);
    QScrollBar drawn(Qt::Vertical, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::vector<Look> looks = {
        {"a long list at its top", 3000, 13, 0, true, 237},
        {"a short list", 20, 13, 0, true, 237},
        {"a short list scrolled down", 20, 13, 20, true, 237},
        {"a list that fits", 0, 13, 0, true, 237},
        {"a long list in the middle", 3000, 13, 1500, true, 237},
        {"a long list at its top again", 3000, 13, 0, true, 237},
        {"a longer list at its top", 5000, 13, 0, true, 237},
        {"a short list again", 20, 13, 0, true, 237},
        {"disabled", 20, 13, 0, false, 237},
        {"taller", 20, 13, 0, true, 300},
        {"a list of 40", 27, 13, 0, true, 300},
        {"a list of 41", 28, 13, 0, true, 300},
    };
    for (const Look& look : looks) {
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &drawn}) {
            bar->setRange(0, look.maximum);
            bar->setPageStep(look.pageStep);
            bar->setValue(look.value);
            bar->setEnabled(look.enabled);
            bar->resize(14, look.height);
        }
        const QImage fromKept = kept.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fromStyle = drawn.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A picture laid over its background blends in one step what the
        // style blends in several: a see-through pixel may round a few
        // units apart (of 255); a slider or arrow out of place, or the look
        // of another state, differs by far more.
        EXPECT_LE(largestDifference(fromKept, fromStyle), 6) << look.name;
    }
}

}  // namespace
