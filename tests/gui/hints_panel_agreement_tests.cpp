// The decomposition panel never shows one character beside another's pinyin
// or remark: whenever its character changes, the pinyin is that character's
// (the first of its rows that has one) and the remark its preferred row's,
// each empty when the code table has none. Driven through the keys, the
// candidate keys, an input-method commit, a page turn and the reset, with
// the hint switch on and off; every reminder box names what the panel shows.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QHash>
#include <QStringList>

#include <ostream>
#include <tuple>

namespace {

const QString kTitle = QStringLiteral("Quilbo提醒");
const QString kLead = QStringLiteral("拆分重点字，请看以下提示或右边红字说明！");

// What the panel must show beside each character of the texts below:
// "character(pinyin) remark".
QString described(const QString& character)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("林"), QStringLiteral("(lin2) 双木")},
        {QStringLiteral("森"), QStringLiteral("(sen1) ")},
        {QStringLiteral("木"), QStringLiteral("(mu4) ")},
        {QStringLiteral("明"), QStringLiteral("(ming2) 日月")},
        {QStringLiteral("一"), QStringLiteral("(yi1) 横")},
        // no row at all
        {QStringLiteral("乙"), QStringLiteral("() ")},
        // a remark and no pinyin
        {QStringLiteral("甲"), QStringLiteral("() 甲说明")},
        // its first row has no pinyin and is not the preferred one
        {QStringLiteral("丙"), QStringLiteral("(bing3) 丙说明")},
        // a pinyin, and no usable row for a remark
        {QStringLiteral("丁"), QStringLiteral("(ding1) ")},
    };
    return character + table.value(character, QStringLiteral("(?) ?"));
}

// The first character of a text given as UTF-8.
QString firstCharacter(const char* text)
{
    return QString::fromUtf8(text).left(1);
}

enum class Path {
    EnterAlone,       // Enter closes empty cells, one after the other
    Candidate,        // the code of cell 1's target, then Space
    Backspace,        // Enter up to cell 5, then Backspace
    InputMethod,      // an input method's commit spread over cells 1 to 3
    PageTurn,         // Enter through the whole first page
    Reset,            // a cell moved to, then 重新开始
};

struct AgreementCase {
    const char* name;
    const char* text;       // step 2
    Path path;
    int times;              // keys of the path (Enter presses, spread characters)
    const char* character;  // the panel's character afterwards
};

void PrintTo(const AgreementCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelAgreementTest : public PracticeWindowTest,
                           public ::testing::WithParamInterface<std::tuple<AgreementCase, bool, bool>> {
protected:
    void SetUp() override
    {
        const AgreementCase& c = std::get<0>(GetParam());
        folder.writeSmallData();
        folder.writeBytes("searchf3.psr", folder.readBytes("searchf3.psr") +
                                              QStringLiteral("甲\tq\t1\t/1甲说明\t田\t\n"
                                                             "丙\tr\t1\t\t一\t\n"
                                                             "丙\trr\t1\t/2丙说明\t一\tbing3\n"
                                                             "丁\ts\t1\t/1无用\tv\tding1\n")
                                                  .toUtf8());
        folder.writeGb("step/st2.txt", QString::fromUtf8(c.text));
        // Every character of the texts reminds, or none does.
        folder.writeGb("step/Keytips.txt", std::get<2>(GetParam()) ? QStringLiteral("林木森明一乙甲丙丁")
                                                                   : QStringLiteral("明"));
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
        setChecked(w->cbx_f1, std::get<1>(GetParam()));
        // While a reminder box is open, the box and the panel must name the
        // same character with the same pinyin and remark.
        fake.messages->onShow = [this](const pf::MessageRequest& request) {
            if (request.title != kTitle)
                return;
            const QString breaks = w->cbx_f1->Checked() ? QStringLiteral("\n\n") : QStringLiteral("\n");
            const QString character = w->st_hz1->Text();
            const QString panelText = panelNow();
            const bool agreed = request.text == kLead + breaks + character + QLatin1Char('(') + w->st_py->Text() +
                                                    QStringLiteral(")\n") + w->st_fjsm->Text() &&
                                panelText == described(character);
            boxesAgreed << (agreed ? QStringLiteral("agreed: ") : QStringLiteral("differed: ")) +
                               request.text.mid(kLead.size()) + QStringLiteral(" / ") + panelText;
        };
        loadStep(2);
        ASSERT_EQ(w->text.ls_string, QString::fromUtf8(c.text));
    }

    QString panelNow() const
    {
        return w->st_hz1->Text() + QLatin1Char('(') + w->st_py->Text() + QStringLiteral(") ") + w->st_fjsm->Text();
    }

    void pressEnter(int times)
    {
        for (int i = 0; i < times; ++i)
            pressKey(Qt::Key_Return);
    }

    QStringList boxesAgreed;  // one entry per reminder: agreed or not, and what was shown
};

TEST_P(PanelAgreementTest, ThePanelsPinyinAndRemarkAreItsCharacters)
{
    const AgreementCase& c = std::get<0>(GetParam());
    // The first page shows its first character with its own labels.
    EXPECT_EQ(panelNow(), described(firstCharacter(c.text)));

    switch (c.path) {
    case Path::EnterAlone:
    case Path::PageTurn:
        pressEnter(c.times);
        break;
    case Path::Candidate:
        typeKeys(QStringLiteral("cc"));  // 林's code
        pressKey(Qt::Key_Space);
        processEvents();
        ASSERT_EQ(cell("as_hz", 1), QStringLiteral("cc"));
        break;
    case Path::Backspace:
        pressEnter(c.times);
        pressKey(Qt::Key_Backspace);
        break;
    case Path::InputMethod:
        commitInputMethod(QString::fromUtf8(c.text).left(c.times));
        break;
    case Path::Reset:
        pressEnter(c.times);
        click(w->cb_6);
        EXPECT_EQ(w->grid.ll_colname, 1);
        break;
    }
    processEvents();

    EXPECT_EQ(panelNow(), described(QString::fromUtf8(c.character)));
    for (const QString& box : boxesAgreed)
        EXPECT_TRUE(box.startsWith(QLatin1String("agreed"))) << qPrintable(box);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelAgreementTest,
    ::testing::Combine(
        ::testing::Values(
            AgreementCase{"EnterAloneIntoACharacterTheTableLacks", "林乙甲丙森", Path::EnterAlone, 1, "乙"},
            AgreementCase{"EnterAloneIntoARemarkWithoutPinyin", "林乙甲丙森", Path::EnterAlone, 2, "甲"},
            AgreementCase{"EnterAloneIntoAPinyinOnALaterRow", "林乙甲丙森", Path::EnterAlone, 3, "丙"},
            AgreementCase{"EnterAloneIntoAPinyinWithoutUsableRow", "林丁森", Path::EnterAlone, 1, "丁"},
            AgreementCase{"CandidateBeforeACharacterTheTableLacks", "林乙甲丙森", Path::Candidate, 0, "乙"},
            AgreementCase{"BackspaceIntoAPinyinOnALaterRow", "林乙甲丙森", Path::Backspace, 4, "丙"},
            AgreementCase{"BackspaceIntoACharacterTheTableLacks", "林甲丙乙森", Path::Backspace, 4, "乙"},
            AgreementCase{"InputMethodSpreadUpToARemarkWithoutPinyin", "林乙甲丙森", Path::InputMethod, 2, "甲"},
            AgreementCase{"InputMethodSpreadUpToAPinyinOnALaterRow", "林乙甲丙森", Path::InputMethod, 3, "丙"},
            AgreementCase{"PageStartingWithACharacterTheTableLacks",
                          "木木木木木木木木木木木木木木木木木木木木乙林", Path::PageTurn, 20, "乙"},
            AgreementCase{"ResetOfATextStartingWithACharacterTheTableLacks", "乙林森", Path::Reset, 1, "乙"}),
        ::testing::Bool(), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<AgreementCase, bool, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_SwitchOn" : "_SwitchOff") +
               (std::get<2>(info.param) ? "_Reminded" : "_NotReminded");
    });

}  // namespace
