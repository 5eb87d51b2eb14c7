// Journey: the settings file across runs. The learner practises a step with
// the hint switch turned off and the fonts changed by F7, F8 and F9, closes
// the window, starts the program again (a new application object in the
// same folder), then practises an article and starts once more.

#include "gui/journey_support.h"

#include <map>

namespace {

using namespace journey;

class JourneySettings : public JourneyTest {
protected:
    // The bundled settings file with the values the close writes put in
    // place of the old ones; every other byte as it was.
    static QByteArray withValues(const QByteArray& original, const std::map<QString, QString>& values)
    {
        QList<QByteArray> lines = original.split('\n');
        for (QByteArray& line : lines) {
            const bool cr = line.endsWith('\r');
            const QString text = QString::fromUtf8(cr ? line.chopped(1) : line);
            for (const auto& [key, value] : values)
                if (text.startsWith(key + QLatin1Char('=')))
                    line = (key + QLatin1Char('=') + value).toUtf8() + (cr ? QByteArray("\r") : QByteArray());
        }
        return lines.join('\n');
    }
    // The value of a key in the written file (the first line "key=...").
    QString written(const QString& key) const
    {
        const QStringList lines = QString::fromUtf8(folder.readBytes(QStringLiteral("config.ini"))).split(QLatin1Char('\n'));
        for (QString line : lines) {
            line.remove(QLatin1Char('\r'));
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("<missing>");
    }
    QString describe(const QString& what) const { return w->dw_1->Describe(what); }
    // Every target character and entry cell has this face; every target
    // character this height and every entry cell `codeHeight`.
    void expectFonts(const QString& face, const QString& height, const QString& codeHeight)
    {
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(describe(QStringLiteral("as_chinese%1.Font.Face").arg(i)), face) << "cell " << i;
            EXPECT_EQ(describe(QStringLiteral("as_code%1.Font.Face").arg(i)), face) << "cell " << i;
            EXPECT_EQ(describe(QStringLiteral("as_chinese%1.Font.Height").arg(i)), height) << "cell " << i;
            EXPECT_EQ(describe(QStringLiteral("as_code%1.Font.Height").arg(i)), codeHeight) << "cell " << i;
        }
    }
    QString stepName(int position) const { return w->ddlb_1->Text(position); }
};

TEST_F(JourneySettings, StepArticleHintSwitchAndFontsComeBackAndTheFileKeepsTheRest)
{
    const QByteArray original = folder.readBytes(QStringLiteral("config.ini"));
    ASSERT_TRUE(original.startsWith(";")) << "the bundled settings file starts with a comment line";
    const QString designFace = describe(QStringLiteral("as_chinese4.Font.Face"));
    const QString designHeight = describe(QStringLiteral("as_chinese4.Font.Height"));
    const QString codeHeight = describe(QStringLiteral("as_code4.Font.Height"));
    ASSERT_EQ(designFace, QStringLiteral("宋体"));
    ASSERT_EQ(designHeight, QStringLiteral("-20"));
    ASSERT_TRUE(w->cbx_f1->Checked());

    // Run 1: step 3, the hint switch off, the fonts changed.
    const QString stepThree = stepName(3);
    choose(w->ddlb_1, 3);
    ASSERT_EQ(w->ddlb_1->Text(), stepThree);
    ASSERT_EQ(w->text.ls_string, withoutLineBreaks(bundledText(QStringLiteral("step/st3.txt"))));
    click(w->cbx_f1);
    ASSERT_FALSE(w->cbx_f1->Checked());
    ASSERT_TRUE(w->dw_1->HasFocus()) << "the switch hands the focus back to the grid";
    pressKey(Qt::Key_F7);  // 宋体 -> 黑体
    pressKey(Qt::Key_F7);  // 黑体 -> 微软雅黑
    pressKey(Qt::Key_F8);  // -20 -> -19
    pressKey(Qt::Key_F8);  // -19 -> -18
    pressKey(Qt::Key_F9);  // -18 -> -19
    expectFonts(QStringLiteral("微软雅黑"), QStringLiteral("-19"), codeHeight);
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));

    closeWindow();
    EXPECT_EQ(folder.readBytes(QStringLiteral("config.ini")),
              withValues(original, {{QStringLiteral("HintShow"), QStringLiteral("false")},
                                    {QStringLiteral("Part"), QStringLiteral("3")},
                                    {QStringLiteral("Essay"), QString()},
                                    {QStringLiteral("FontFace"), QStringLiteral("微软雅黑")},
                                    {QStringLiteral("FontSize"), QStringLiteral("-19")}}));

    // Run 2: the step, the switch and the fonts are back.
    restart();
    EXPECT_EQ(w->ddlb_1->Text(), stepThree);
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, withoutLineBreaks(bundledText(QStringLiteral("step/st3.txt"))));
    EXPECT_FALSE(w->cbx_f1->Checked());
    expectFonts(QStringLiteral("微软雅黑"), QStringLiteral("-19"), codeHeight);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_FALSE(w->timerRunning());

    // Then the 施氏 article with the hint switch on again.
    QString article;
    for (int i = 1; i <= w->ddlb_3->TotalItems(); ++i)
        if (w->ddlb_3->Text(i).startsWith(QStringLiteral("施氏")))
            article = w->ddlb_3->Text(i);
    ASSERT_FALSE(article.isEmpty());
    choose(w->ddlb_3, entryOf(w->ddlb_3, article));
    ASSERT_EQ(w->ddlb_3->Text(), article);
    click(w->cbx_f1);
    ASSERT_TRUE(w->cbx_f1->Checked());
    closeWindow();
    const QString part = written(QStringLiteral("Part"));
    bool numeric = false;
    part.toLong(&numeric);
    EXPECT_TRUE(numeric) << qPrintable(part);
    EXPECT_EQ(folder.readBytes(QStringLiteral("config.ini")),
              withValues(original, {{QStringLiteral("HintShow"), QStringLiteral("true")},
                                    {QStringLiteral("Part"), part},
                                    {QStringLiteral("Essay"), article},
                                    {QStringLiteral("FontFace"), QStringLiteral("微软雅黑")},
                                    {QStringLiteral("FontSize"), QStringLiteral("-19")}}));

    // Run 3: the article is back, after whatever step that position names.
    restart();
    EXPECT_EQ(w->ddlb_3->Text(), article);
    EXPECT_EQ(w->ddlb_1->Text(), QString());
    EXPECT_EQ(w->text.ls_string, bundledText(QStringLiteral("part/") + article).remove(QStringLiteral("\r\n")));
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("第1页/共%1页").arg((w->text.ll_flen + 19) / 20));
    EXPECT_TRUE(w->cbx_f1->Checked());
    expectFonts(QStringLiteral("微软雅黑"), QStringLiteral("-19"), codeHeight);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_TRUE(w->dw_1->HasFocus());

    // And the restored article can be typed at once.
    const std::optional<Entry> e = codes().choose(w->text.ls_string.left(1), true);
    ASSERT_TRUE(e.has_value());
    enter(*e);
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_truenum, 1);
    EXPECT_EQ(w->grid.ll_colname, 2);
}

}  // namespace
