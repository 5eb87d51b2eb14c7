// The faces F7 cycles through look different on screen: a target cell drawn
// in each of 宋体, 黑体 and 微软雅黑 (real F7 presses) shows three different
// pictures, while the grid and the settings keep the faces' own names.

#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/datawindow.h"

#include <QImage>

#include <vector>

namespace {

class TypingFacesTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnSmallData());
        loadStep(2);  // 木林森
        ASSERT_TRUE(w->dw_1->HasFocus());
    }

    // A cell of the grid as drawn.
    QImage drawnCell(const char* column) const
    {
        return w->dw_1->grab(w->dw_1->cellRect(1, QLatin1String(column))).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    QString faceOfFirstTarget() const { return w->dw_1->Describe(QStringLiteral("as_chinese1.Font.Face")); }
};

TEST_F(TypingFacesTest, EachFaceOfF7DrawsTheTargetDifferently)
{
    ASSERT_EQ(w->dw_1->GetItemString(1, QStringLiteral("as_chinese1")).value_or(QString()), QStringLiteral("木"));
    const QStringList faces = {QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("微软雅黑")};
    std::vector<QImage> drawn;
    for (int i = 0; i < faces.size(); ++i) {
        if (i > 0)
            pressKey(Qt::Key_F7);
        ASSERT_EQ(faceOfFirstTarget(), faces.at(i));
        drawn.push_back(drawnCell("as_chinese1"));
    }
    EXPECT_NE(drawn[0], drawn[1]) << "宋体 and 黑体 look the same";
    EXPECT_NE(drawn[1], drawn[2]) << "黑体 and 微软雅黑 look the same";
    EXPECT_NE(drawn[0], drawn[2]) << "宋体 and 微软雅黑 look the same";

    pressKey(Qt::Key_F7);  // round to 宋体 again
    EXPECT_EQ(faceOfFirstTarget(), faces.at(0));
    EXPECT_EQ(drawnCell("as_chinese1"), drawn[0]);
}

TEST_F(TypingFacesTest, TheFaceKeepsItsNameInTheGridAndInTheSettings)
{
    pressKey(Qt::Key_F7);
    EXPECT_EQ(w->dw_1->Describe(QStringLiteral("as_code1.Font.Face")), QStringLiteral("黑体"));
    EXPECT_EQ(w->dw_1->cellFont(QStringLiteral("as_chinese1")).families().value(0), QStringLiteral("黑体"));

    closeWindow();
    EXPECT_EQ(pf::ProfileString(folder.file("config.ini"), QStringLiteral("UI"), QStringLiteral("FontFace"), {}),
              QStringLiteral("黑体"));
}

}  // namespace
