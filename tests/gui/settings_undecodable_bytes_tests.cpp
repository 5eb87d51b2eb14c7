// A settings file with a byte that decodes in neither UTF-8 nor GB18030 (an
// "é" saved in Latin-1 by another editor, a stray byte): the practice
// window's start reads it in the encoding that leaves fewer bytes undecoded,
// and its close writes its five keys without changing a byte of any other
// line, also when the write takes the only undecodable byte away and the
// file then reads otherwise. The next start restores what the close wrote.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QFile>
#include <QList>
#include <QStringEncoder>

#include <ostream>

namespace {

// The settings file as installed with the program.
QByteArray bundledSettings()
{
    QFile file(QStringLiteral(ZERAK_SOURCE_DIR "/data/config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray inGb18030(const QByteArray& utf8)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(QString::fromUtf8(utf8));
}

// The bundled file with one line replaced ("Essay=" by "Essay=caf\xE9.txt").
QByteArray bundledWith(const QByteArray& line, const QByteArray& replacement)
{
    QByteArray bytes = bundledSettings();
    bytes.replace("\r\n" + line + "\r\n", "\r\n" + replacement + "\r\n");
    return bytes;
}

// The same in GB18030, the replacement as given.
QByteArray bundledInGb18030With(const QByteArray& line, const QByteArray& replacement)
{
    QByteArray bytes = inGb18030(bundledSettings());
    bytes.replace("\r\n" + line + "\r\n", "\r\n" + replacement + "\r\n");
    return bytes;
}

// The bundled file with another first line.
QByteArray bundledWithComment(const QByteArray& comment, const QByteArray& line, const QByteArray& replacement)
{
    QByteArray bytes = bundledWith(line, replacement);
    return comment + bytes.mid(bytes.indexOf("\r\n"));
}

const QList<QByteArray> kWrittenKeys = {"HintShow=", "Part=", "Essay=", "FontFace=", "FontSize="};

bool isWrittenLine(const QByteArray& line)
{
    for (const QByteArray& key : kWrittenKeys)
        if (line.startsWith(key))
            return true;
    return false;
}

struct CloseCase {
    const char* name;
    QByteArray before;   // config.ini as the learner's folder has it
    const char* article; // the article the learner practises; "" for step 2
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsUndecodableBytes : public PracticeWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsUndecodableBytes, TheCloseKeepsTheBytesOfEveryLineItDoesNotWrite)
{
    const CloseCase& c = GetParam();
    ASSERT_FALSE(bundledSettings().isEmpty());
    folder.writeSmallData();
    folder.writeGb(QStringLiteral("part/十.txt"), QStringLiteral("一二三十"));
    folder.writeBytes("config.ini", c.before);

    start();
    ASSERT_NE(w, nullptr);
    const QString article = QString::fromUtf8(c.article);
    if (article.isEmpty())
        loadStep(2);
    else
        loadArticle(article);
    ASSERT_EQ(w->ddlb_3->Text(), article);
    closeWindow();

    const QByteArray after = folder.readBytes("config.ini");
    const QList<QByteArray> linesBefore = c.before.split('\n');
    const QList<QByteArray> linesAfter = after.split('\n');
    ASSERT_EQ(linesAfter.size(), linesBefore.size()) << after.toHex(' ').constData();
    for (qsizetype i = 0; i < linesBefore.size(); ++i) {
        if (isWrittenLine(linesBefore[i]))
            EXPECT_TRUE(isWrittenLine(linesAfter[i])) << "line " << i << ": " << linesAfter[i].toHex(' ').constData();
        else
            EXPECT_EQ(linesAfter[i].toHex(' '), linesBefore[i].toHex(' ')) << "line " << i;
    }
    EXPECT_EQ(pf::ProfileString(folder.file("config.ini"), "Save", "Essay", "<none>"), article);

    // The next start restores what the close wrote.
    app.reset();
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_3->Text(), article);
    if (!article.isEmpty()) {
        EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsUndecodableBytes,
    ::testing::Values(
        // The bundled UTF-8 file with an "é" in Latin-1: E9 before "." is no
        // character in either encoding.
        CloseCase{"StrayByteInTheEssayAnArticleReplaces", bundledWith("Essay=", "Essay=caf\xE9.txt"), "十.txt"},
        CloseCase{"StrayByteInTheEssayAStepEmpties", bundledWith("Essay=", "Essay=caf\xE9.txt"), ""},
        CloseCase{"StrayByteInAKeyTheCloseDoesNotWrite", bundledWith("Administrator=false", "Administrator=fals\xE9"),
                  "十.txt"},
        // "; 中" + CR LF leaves AD undecoded in GB18030, 81 is none in UTF-8,
        // 81 61 is one GB18030 character: one undecoded byte in each, and
        // GB18030 wins the tie. Without the 81 the file reads as UTF-8.
        CloseCase{"RemovingOneByteFlipsTheReading",
                  bundledWithComment("; \xE4\xB8\xAD", "Essay=", "Essay=\x81" "a.txt"), "十.txt"},
        CloseCase{"RemovingOneByteFlipsTheReadingToAStep",
                  bundledWithComment("; \xE4\xB8\xAD", "Essay=", "Essay=\x81" "a.txt"), ""},
        CloseCase{"Gb18030FileWithAStrayByteInTheEssay", bundledInGb18030With("Essay=", "Essay=\xCA\xAE\x80.txt"),
                  "十.txt"},
        CloseCase{"Gb18030FileWithAStrayByteElsewhere",
                  bundledInGb18030With("Administrator=false", "Administrator=fals\x80"), "十.txt"}),
    test_names::ByName{});

// What the start reads from such a file.
struct ReadCase {
    const char* name;
    QByteArray settings;
    const char* article;  // restored from Essay (the file exists in part/)
    const char* face;     // restored from FontFace
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsUndecodableRead : public PracticeWindowTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsUndecodableRead, TheStartReadsTheEncodingThatLeavesFewerBytesUndecoded)
{
    const ReadCase& c = GetParam();
    folder.writeSmallData();
    folder.writeGb(QStringLiteral("part/") + QString::fromUtf8(c.article), QStringLiteral("一二三十"));
    folder.writeBytes("config.ini", c.settings);

    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_3->Text(), QString::fromUtf8(c.article));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    EXPECT_EQ(w->dw_1->Describe("as_chinese4.Font.Face"), QString::fromUtf8(c.face));
}

const QByteArray kAsciiSettings = "; settings\r\n[Save]\r\nEnabled=true\r\nEssay=%1\r\nMine=\xFF\r\n[UI]\r\nFontFace=%2\r\n";

QByteArray asciiSettings(const QByteArray& essay, const QByteArray& face)
{
    QByteArray bytes = kAsciiSettings;
    bytes.replace("%1", essay);
    bytes.replace("%2", face);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsUndecodableRead,
    ::testing::Values(
        // One undecoded byte in UTF-8, three in GB18030 (two of them in the
        // bundled comment read as GB18030).
        ReadCase{"Utf8WithAStrayByte",
                 bundledWith("Administrator=false", "Administrator=fals\xE9")
                     .replace("Essay=\r\n", "Essay=\xE5\x8D\x81.txt\r\n")
                     .replace("FontFace=\r\n", "FontFace=\xE9\xBB\x91\xE4\xBD\x93\r\n"),
                 "十.txt", "黑体"},
        ReadCase{"Gb18030WithAStrayByte",
                 bundledInGb18030With("Administrator=false", "Administrator=fals\x80")
                     .replace("Essay=\r\n", "Essay=\xCA\xAE.txt\r\n")
                     .replace("FontFace=\r\n", "FontFace=\xBA\xDA\xCC\xE5\r\n"),
                 "十.txt", "黑体"},
        // FF is undecoded in both: "café" (C3 A9) and "caf茅" are as plausible,
        // and UTF-8 wins; "十一" (CA AE D2 BB) is more plausible than "ʮһ".
        ReadCase{"EqualCountsThePlausibleUtf8", asciiSettings("caf\xC3\xA9.txt", "Caf\xC3\xA9 Sans"), "café.txt",
                 "Café Sans"},
        ReadCase{"EqualCountsThePlausibleGb18030", asciiSettings("\xCA\xAE\xD2\xBB.txt", "\xBA\xDA\xCC\xE5"),
                 "十一.txt", "黑体"}),
    test_names::ByName{});

}  // namespace
