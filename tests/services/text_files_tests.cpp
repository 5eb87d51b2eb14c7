#include "platform/services/files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace svc_test;

namespace {

// One row of the decoding table. The name becomes part of the test's name, so it has to be unique
// in the table and made of ASCII letters, digits and underscores.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it a failure would dump the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeText : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, GivesTheText)
{
    EXPECT_EQ(pf::decodeText(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeText,
    ::testing::Values(
        DecodeCase{"Empty", QByteArray(), QString()},
        DecodeCase{"Ascii", QByteArray("st1\r\nabc\tdef"), QStringLiteral("st1\r\nabc\tdef")},
        DecodeCase{"Gb18030", kZhongwenGb + "\r\n" + kSongtiGb, QString::fromUtf8("中文\r\n宋体")},
        DecodeCase{"Gb18030FourByte", QByteArray("\x95\x32\x82\x36"), QString::fromUtf8("𠀀")},
        DecodeCase{"Utf8WithoutBom", kZhongwenUtf8 + "a", QString::fromUtf8("中文a")},
        DecodeCase{"Utf8BomDropped", kUtf8Bom + kSongtiUtf8, QString::fromUtf8("宋体")},
        DecodeCase{"BomOnly", kUtf8Bom, QString()},
        DecodeCase{"BomWithAsciiOnly", kUtf8Bom + "x=1", QStringLiteral("x=1")},
        // Bytes that are no UTF-8 but GB18030 make the whole text GB18030,
        // also the part that would have been valid UTF-8 on its own.
        DecodeCase{"InvalidUtf8FallsBackToGb18030", kZhongwenUtf8 + QByteArray("\xD6\xD0"),
                   QString::fromUtf8("涓") + QChar(0xE15F) + QString::fromUtf8("枃中")},
        DecodeCase{"GbThenUtf8IsGb", kSongtiGb + kZhongwenUtf8, QString::fromUtf8("宋体涓") + QChar(0xE15F) + QString::fromUtf8("枃")},
        // GB18030 bytes that are well-formed UTF-8 too read as GB18030 when
        // that reading is the more plausible text.
        DecodeCase{"GbShiThatIsAlsoUtf8", QByteArray("\xCA\xAE"), QString::fromUtf8("十")},
        DecodeCase{"GbYiThatIsAlsoUtf8", QByteArray("\xD2\xBB"), QString::fromUtf8("一")},
        DecodeCase{"GbShiTimeThatIsAlsoUtf8", QByteArray("\xCA\xB1"), QString::fromUtf8("时")},
        DecodeCase{"GbMoThatIsAlsoUtf8", QByteArray("\xC4\xA3"), QString::fromUtf8("模")},
        DecodeCase{"GbShortTextThatIsAlsoUtf8", QByteArray("\xCA\xAE\xD2\xBB\xCA\xB1\xC4\xA3\r\n"),
                   QString::fromUtf8("十一时模\r\n")},
        DecodeCase{"GbTextAmongAscii", QByteArray("Essay=\xCA\xAE.txt"), QString::fromUtf8("Essay=十.txt")},
        DecodeCase{"GbPairWithAnAsciiSecondByte", QByteArray("\xE5\xB2\x81\x40"), QString::fromUtf8("宀丂")},
        DecodeCase{"LoneAccentedLetterIsGb", QByteArray("\xC3\xAB"), QString::fromUtf8("毛")},
        // UTF-8 stays UTF-8: accented letters within words, one CJK character.
        DecodeCase{"Utf8AccentedWord", QByteArray("caf\xC3\xA9"), QString::fromUtf8("café")},
        DecodeCase{"Utf8QuotedCharacter", QByteArray("\xE2\x80\x9C\xE5\x86\x8D\xE2\x80\x9D"), QString::fromUtf8("“再”")},
        DecodeCase{"Utf8QuoteBeforeACharacter", QByteArray("\xE2\x80\x9C\xE5\x86\x8D"), QString::fromUtf8("“再")},
        DecodeCase{"Utf8DashAndEllipsis", QByteArray("\xE4\xB8\x80\xE2\x80\x94\xE4\xBA\x8C\xE2\x80\xA6"), QString::fromUtf8("一—二…")},
        DecodeCase{"Utf8NoBreakSpaceBetweenLetters", QByteArray("a\xC2\xA0" "b"), QString::fromUtf8("a\u00a0b")},
        DecodeCase{"Utf8AccentedWords", QByteArray("M\xC3\xBCller na\xC3\xAFve"), QString::fromUtf8("Müller naïve")},
        DecodeCase{"Utf8OneCjkCharacter", QByteArray("\xE4\xB8\xAD"), QString::fromUtf8("中")},
        DecodeCase{"Utf8OneCjkCharacterWithBom", kUtf8Bom + QByteArray("\xE5\x8D\x81"), QString::fromUtf8("十")},
        DecodeCase{"Utf8PairOfCjkCharacters", kZhongwenUtf8, QString::fromUtf8("中文")},
        DecodeCase{"Utf8BomDecidesForLookalikeBytes", kUtf8Bom + QByteArray("\xC3\xAB"), QString::fromUtf8("ë")},
        // Decoding in neither without an undecoded byte, the text reads in the
        // encoding that leaves fewer bytes undecoded: one stray byte in UTF-8
        // text (E9 before "."), where GB18030 misreads one more ("中" + CR LF:
        // AD before CR), even when the GB18030 reading would be the more
        // plausible one (毛 and 涓 are CJK, ë beside a blank is not).
        DecodeCase{"StrayByteInUtf8ReadsAsUtf8", QByteArray("; \xE4\xB8\xAD\r\nEssay=caf\xE9.txt"),
                   QString::fromUtf8("; 中\r\nEssay=caf\uFFFD.txt")},
        DecodeCase{"FewerUndecodedBytesWinOverAMorePlausibleReading", QByteArray("\xC3\xAB \xE4\xB8\xAD \xE9."),
                   QString::fromUtf8("ë 中 \uFFFD.")},
        DecodeCase{"StrayByteInGb18030ReadsAsGb18030", kSongtiGb + QByteArray("\x80"), QString::fromUtf8("宋体\uFFFD")},
        // As many undecoded bytes in each: the share of plausible characters
        // decides, UTF-8 on equal shares.
        DecodeCase{"EqualUndecodedCountsThePlausibleUtf8", QByteArray("caf\xC3\xA9\xFF"), QString::fromUtf8("café\uFFFD")},
        DecodeCase{"EqualUndecodedCountsThePlausibleGb18030", QByteArray("\xCA\xAE\xD2\xBB\xFF"),
                   QString::fromUtf8("十一\uFFFD")},
        // A UTF-16 byte-order mark decides too.
        DecodeCase{"Utf16LittleEndian", QByteArray("\xFF\xFE\x2D\x4E\x87\x65\x0D\x00\x0A\x00", 10),
                   QString::fromUtf8("中文\r\n")},
        DecodeCase{"Utf16BigEndian", QByteArray("\xFE\xFF\x4E\x2D\x65\x87\x00\x61", 8), QString::fromUtf8("中文a")}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(EncodeAnsi, WritesGb18030AndReadsBack)
{
    const QString text = QString::fromUtf8("中文 宋体 练习 𠀀 €");
    const QByteArray bytes = pf::encodeAnsi(text);
    EXPECT_TRUE(bytes.startsWith(kZhongwenGb));
    // 𠀀 lies beyond U+FFFF: two UTF-16 units in the QString, but a single four-byte sequence in
    // GB18030.
    EXPECT_TRUE(bytes.contains(QByteArray("\x95\x32\x82\x36")));
    // decodeText has to recognize the encoding by itself here, so the text must not be mistaken
    // for UTF-8.
    EXPECT_EQ(pf::decodeText(bytes), text);
    EXPECT_EQ(pf::decodeAnsi(bytes), text);
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files, and the
// folder is deleted with the object.
class TextFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(TextFiles, MissingOrUnreadableGivesNothing)
{
    EXPECT_FALSE(pf::readTextFile(path("missing.txt")).has_value());
    EXPECT_FALSE(pf::readTextFile(QString()).has_value());
    // A folder exists but has no text to read, so it must give nothing, just like a missing file.
    QDir(dir.path()).mkdir("folder");
    EXPECT_FALSE(pf::readTextFile(path("folder")).has_value());
}

TEST_F(TextFiles, EmptyFileGivesEmptyText)
{
    writeBytes(path("empty.txt"), QByteArray());
    const auto text = pf::readTextFile(path("empty.txt"));
    // An empty file is a success with empty text, unlike a missing one. The ASSERT also guards the
    // dereference below.
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->isEmpty());
}

TEST_F(TextFiles, LongFileIsReadWhole)
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += kZhongwenGb;
    bytes += "end";
    writeBytes(path("long.txt"), bytes);
    const auto text = pf::readTextFile(path("long.txt"));
    ASSERT_TRUE(text.has_value());
    // Each round adds four bytes that decode to two characters: 200000 * 2 + 3 for "end" makes
    // 400003.
    EXPECT_EQ(text->size(), 400003);
    EXPECT_TRUE(text->endsWith(QString::fromUtf8("中文end")));
}

TEST_F(TextFiles, WriteUsesAnsiAndRoundTrips)
{
    const QString text = QString::fromUtf8("中文\r\n宋体|12");
    ASSERT_TRUE(pf::writeTextFile(path("out.in"), text));
    // Compares the stored bytes, since reading back alone would also succeed if the file had been
    // written as UTF-8.
    EXPECT_EQ(readBytes(path("out.in")), kZhongwenGb + "\r\n" + kSongtiGb + "|12");
    EXPECT_EQ(pf::readTextFile(path("out.in")).value_or(QString()), text);
}

TEST_F(TextFiles, WriteReplacesWholeFileAndLeavesNoTemporaryFile)
{
    // The old content is longer than the new, so a write that didn't truncate would leave a tail
    // of x behind "short".
    writeBytes(path("a.txt"), QByteArray(1000, 'x'));
    ASSERT_TRUE(pf::writeTextFile(path("a.txt"), QStringLiteral("short")));
    EXPECT_EQ(readBytes(path("a.txt")), QByteArray("short"));
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

TEST_F(TextFiles, WriteFailsWithoutHarm)
{
    EXPECT_FALSE(pf::writeTextFile(path("no/such/folder/a.txt"), QStringLiteral("x")));
    // The failed write must not have created even the first of the missing folders.
    EXPECT_FALSE(QFileInfo::exists(path("no")));

    writeBytes(path("ro.txt"), "keep");
    QFile::setPermissions(path("ro.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // Replacing a file by renaming another over it can succeed on a read-only target, since Unix
    // asks only for rights on the folder; this expects a refusal all the same.
    EXPECT_FALSE(pf::writeTextFile(path("ro.txt"), QStringLiteral("lost")));
    EXPECT_EQ(readBytes(path("ro.txt")), QByteArray("keep"));
    // Makes the file writable again so that the temporary folder can be removed on systems that
    // won't delete read-only files.
    QFile::setPermissions(path("ro.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Looks the result up on disk instead of comparing strings, so it holds whichever separator the
// platform uses. A leading backslash must not turn the relative path into an absolute one.
TEST_F(TextFiles, JoinPathNamesTheFileInTheFolder)
{
    QDir(dir.path()).mkpath("part");
    writeBytes(path("part/x.txt"), "x");
    for (const QString& relative : {QStringLiteral("\\part\\x.txt"), QStringLiteral("part\\x.txt"),
                                    QStringLiteral("part/x.txt")}) {
        SCOPED_TRACE(relative.toStdString());
        EXPECT_TRUE(QFileInfo(pf::joinPath(dir.path(), relative)).isFile());
        EXPECT_TRUE(QFileInfo(pf::joinPath(dir.path() + "/", relative)).isFile());
    }
}

#ifndef Q_OS_WIN
// The exact results hold only where the separator is a slash. A slash ending the folder and a
// backslash starting the name merge into one, while a trailing separator is kept. An empty folder
// adds no slash, so "config.ini" stays relative instead of pointing at the root.
TEST(JoinPath, MapsBackslashesToTheNativeSeparator)
{
    EXPECT_EQ(pf::joinPath("/opt/zerak", "\\part\\a b.txt"), "/opt/zerak/part/a b.txt");
    EXPECT_EQ(pf::joinPath("/opt/zerak", "config.ini"), "/opt/zerak/config.ini");
    EXPECT_EQ(pf::joinPath("/opt/zerak/", "\\history\\"), "/opt/zerak/history/");
    EXPECT_EQ(pf::joinPath("", "config.ini"), "config.ini");
}
#endif

}  // namespace
