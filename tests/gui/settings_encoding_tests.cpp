// The settings file in each encoding a user's file has (ASCII, GB18030,
// UTF-8, UTF-16 with its byte-order mark): the practice window reads it at
// start, its close writes every value in the encoding in which the whole
// file reads back, and the next start restores the article chosen.

#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"

#include <QStringEncoder>
#include <QTest>

#include <ostream>

namespace {

enum class Encoding { Gb18030, Utf8, Utf16LE, Utf16BE };

QByteArray encoded(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Gb18030: {
        QStringEncoder encoder("GB18030");
        return encoder.encode(text);
    }
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    const bool little = encoding == Encoding::Utf16LE;
    QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar unit : text) {
        const char low = char(unit.unicode() & 0xFF);
        const char high = char(unit.unicode() >> 8);
        bytes.append(little ? low : high);
        bytes.append(little ? high : low);
    }
    return bytes;
}

struct SettingsCase {
    const char* name;
    const char* comment;  // the file's first line
    Encoding encoding;    // of the whole file, before and after
    QByteArray essay;     // how "Essay=十.txt" stands in the written file
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

QString settingsText(const SettingsCase& c, const QString& part, const QString& essay, const QString& face,
                     const QString& size)
{
    return QString::fromUtf8(c.comment) + QStringLiteral("\r\n[Save]\r\nHintShow=true\r\nEnabled=true\r\nPart=") +
           part + QStringLiteral("\r\nEssay=") + essay + QStringLiteral("\r\nMine=keep me\r\n\r\n[UI]\r\nFontFace=") +
           face + QStringLiteral("\r\nFontSize=") + size + QStringLiteral("\r\n");
}

class SettingsEncoding : public PracticeWindowTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsEncoding, TheChosenArticleIsWrittenInTheFilesEncodingAndComesBack)
{
    const SettingsCase& c = GetParam();
    folder.writeSmallData();
    folder.writeGb(QStringLiteral("part/十.txt"), QStringLiteral("一二三十"));
    const QByteArray before = encoded(settingsText(c, "1", "", "", ""), c.encoding);
    folder.writeBytes("config.ini", before);

    start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cbx_f1->Checked()) << "HintShow=true is read";
    // The learner picks the article in the drop-down list.
    ASSERT_EQ(w->ddlb_3->Text(1), QString());
    ASSERT_EQ(w->ddlb_3->Text(2), QStringLiteral("十.txt"));
    loadArticle(QStringLiteral("十.txt"));
    ASSERT_EQ(w->ddlb_3->Text(), QStringLiteral("十.txt"));
    ASSERT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
    closeWindow();

    const QByteArray after = folder.readBytes("config.ini");
    const QString part = pf::ProfileString(folder.file("config.ini"), "Save", "Part", "<none>");
    const QByteArray expected =
        encoded(settingsText(c, part, QStringLiteral("十.txt"), QStringLiteral("宋体"), "-20"), c.encoding);
    EXPECT_EQ(after.toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(after.contains(c.essay)) << after.toHex(' ').constData();

    app.reset();
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cbx_f1->Checked());
    EXPECT_EQ(w->ddlb_3->Text(), QStringLiteral("十.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("一二三十"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsEncoding,
    ::testing::Values(
        // 十 in GB18030 is CA AE, also well-formed UTF-8: it still reads as 十.
        SettingsCase{"AsciiFile", "; settings", Encoding::Gb18030, QByteArray("Essay=\xCA\xAE.txt\r\n")},
        SettingsCase{"Gb18030File", "; 设置文件", Encoding::Gb18030, QByteArray("Essay=\xCA\xAE.txt\r\n")},
        SettingsCase{"Utf8File", "; 设置文件", Encoding::Utf8, QByteArray("Essay=\xE5\x8D\x81.txt\r\n")},
        SettingsCase{"Utf16LittleEndian", "; 设置文件", Encoding::Utf16LE,
                     QByteArray("E\0s\0s\0a\0y\0=\0\x41\x53.\0t\0x\0t\0\r\0\n\0", 26)},
        SettingsCase{"Utf16BigEndian", "; 设置文件", Encoding::Utf16BE,
                     QByteArray("\0E\0s\0s\0a\0y\0=\x53\x41\0.\0t\0x\0t\0\r\0\n", 26)}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
