/*
 * Checks how pf::ProfileString, pf::ProfileInt and pf::SetProfileString read and change a settings
 * file. Each test has its own temporary folder, where config.ini does not exist until write() or
 * set() makes it. get() and set() go through the functions under test, while write() and bytes()
 * go around them, so the tests can compare the file byte for byte and notice a change to a line
 * nobody asked for. SetProfileString gives 1 on success and -1 on failure.
 */
#include "platform/services/files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using namespace svc_test;

namespace {

class IniFile : public ::testing::Test {
protected:
    QString file() const { return dir.filePath("config.ini"); }
    void write(const QByteArray& bytes) const { writeBytes(file(), bytes); }
    QByteArray bytes() const { return readBytes(file()); }
    // The default "null" tells a missing key from one that is present but empty, which reads as
    // "".
    QString get(const QString& section, const QString& key, const QString& def = "null") const
    {
        return pf::ProfileString(file(), section, key, def);
    }
    int set(const QString& section, const QString& key, const QString& value) const
    {
        return pf::SetProfileString(file(), section, key, value);
    }

    QTemporaryDir dir;
};

// A settings file as a person edits it: comments, blanks, CR LF.
const QByteArray kEdited =
    "; Zerak settings\r\n"
    "[Save]\r\n"
    "HintShow = true \r\n"
    "Enabled=true\r\n"
    "# Part=4 is the review\r\n"
    "Part=2\r\n"
    "Essay=\r\n"
    "\r\n"
    "[UI]\r\n"
    "FontFace=Arial\r\n"
    "FontSize=-20\r\n";

TEST_F(IniFile, MissingFileGivesDefaults)
{
    EXPECT_EQ(get("Save", "HintShow"), "null");
    EXPECT_EQ(pf::ProfileInt(file(), "Save", "Part", 1), 1);
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(IniFile, LookupIgnoresCaseAndBlanksAndSkipsComments)
{
    // kEdited ends inside [UI], so Orphan belongs to UI, and [save] opens a second section whose
    // name differs from the first only in case.
    write(kEdited + "Orphan=x\r\n[save]\r\nLate=1\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Save", "HintShow", "true"},  // blanks around the value dropped
        {"SAVE", "hintshow", "true"},
        {" save ", "HINTSHOW", "true"},
        {"Save", "Essay", ""},         // present and empty is not the default
        {"Save", "FontFace", "null"},  // key of another section
        {"UI", "FontSize", "-20"},
        {"Save", "# Part", "null"},    // comment lines hold no keys
        {"Save", "Late", "null"},      // a second section of the same name is not read
        {"Nope", "HintShow", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(get(c.section, c.key), QString::fromUtf8(c.expected));
    }
}

TEST_F(IniFile, FirstOfDuplicateKeysWins)
{
    write("[Save]\nPart=3\nPart=5\n");
    EXPECT_EQ(get("Save", "Part"), "3");
    ASSERT_EQ(set("Save", "Part", "4"), 1);
    // The write changes the same line the lookup reads. Had it changed the last duplicate, the new
    // value would not read back.
    EXPECT_EQ(bytes(), QByteArray("[Save]\nPart=4\nPart=5\n"));
}

TEST_F(IniFile, ProfileIntReadsALeadingInteger)
{
    struct Case {
        const char* value;
        long expected;
    };
    // Digits are read up to the first other character, so "12abc" gives 12. Without a digit right
    // after the optional sign, as in "- 3", the default 99 comes back. The long runs of nines
    // exceed even a 64-bit long and end at its limits instead of wrapping round.
    const Case cases[] = {
        {"12abc", 12}, {"-3", -3}, {"+7", 7}, {" 42 ", 42}, {"0", 0},
        {"abc", 99},   {"", 99},   {"-", 99}, {"- 3", 99},
        {"99999999999999999999999", LONG_MAX}, {"-99999999999999999999999", LONG_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write(QByteArray("[Save]\nPart=") + c.value + "\n");
        EXPECT_EQ(pf::ProfileInt(file(), "save", "part", 99), c.expected);
    }
}

TEST_F(IniFile, ChangingAValueKeepsEveryOtherByte)
{
    write(kEdited);
    ASSERT_EQ(set("Save", "Part", "6"), 1);
    ASSERT_EQ(set("save", "hintshow", "false"), 1);
    ASSERT_EQ(set("Save", "Essay", QString::fromUtf8("中文.txt")), 1);
    QByteArray expected = kEdited;
    expected.replace("Part=2\r\n", "Part=6\r\n");
    // Only the value is replaced: the key keeps its spelling although set() was given "hintshow",
    // and the blanks around the equals sign stay. The blank after the old value goes with it.
    expected.replace("HintShow = true \r\n", "HintShow = false\r\n");
    // kEdited is plain ASCII, so the first Chinese value decides the encoding, here GB18030.
    expected.replace("Essay=\r\n", "Essay=" + kZhongwenGb + ".txt\r\n");
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(get("Save", "Essay"), QString::fromUtf8("中文.txt"));
}

TEST_F(IniFile, NewKeyGoesAtTheEndOfItsSectionBeforeItsBlankLines)
{
    write(kEdited);
    ASSERT_EQ(set("Save", "Administrator", "true"), 1);
    ASSERT_EQ(set("UI", "FontSize2", "-12"), 1);
    QByteArray expected = kEdited;
    // The blank line that parts Save from UI stays below the new key.
    expected.replace("Essay=\r\n\r\n", "Essay=\r\nAdministrator=true\r\n\r\n");
    // UI has no blank lines at its end, so its key lands at the end of the file. FontSize2 must
    // not be taken for the existing FontSize.
    expected += "FontSize2=-12\r\n";
    EXPECT_EQ(bytes(), expected);
}

TEST_F(IniFile, NewSectionGoesAtTheEndWithTheFilesLineEnds)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // Added lines copy the line end already in use. In NoFinalLineEnd the last line is closed
    // first, or the header would run into it as "Part=1[UI]".
    const Case cases[] = {
        {"Lf", "[Save]\nPart=1\n", "[Save]\nPart=1\n[UI]\nFontFace=Arial\n"},
        {"CrLf", "[Save]\r\nPart=1\r\n", "[Save]\r\nPart=1\r\n[UI]\r\nFontFace=Arial\r\n"},
        {"NoFinalLineEnd", "[Save]\r\nPart=1", "[Save]\r\nPart=1\r\n[UI]\r\nFontFace=Arial\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        ASSERT_EQ(set("UI", "FontFace", "Arial"), 1);
        EXPECT_EQ(bytes(), c.after);
    }
}

TEST_F(IniFile, NewKeyAfterALastLineWithoutLineEnd)
{
    write("[Save]\r\nPart=1");
    ASSERT_EQ(set("Save", "Essay", "a.txt"), 1);
    EXPECT_EQ(bytes(), QByteArray("[Save]\r\nPart=1\r\nEssay=a.txt\r\n"));
}

TEST_F(IniFile, MissingFileIsCreated)
{
    // The first call creates both the file and the section; the next ones add to them.
    ASSERT_EQ(set("Save", "HintShow", "true"), 1);
    ASSERT_EQ(set("Save", "Part", "3"), 1);
    ASSERT_EQ(set("UI", "FontFace", QString::fromUtf8("宋体")), 1);
    EXPECT_EQ(get("Save", "HintShow"), "true");
    EXPECT_EQ(pf::ProfileInt(file(), "Save", "Part", 1), 3);
    EXPECT_EQ(get("UI", "FontFace"), QString::fromUtf8("宋体"));
    // No byte-order mark comes before the first section, even after a Chinese value has been
    // written.
    EXPECT_TRUE(bytes().startsWith("[Save]"));
}

TEST_F(IniFile, UnwritableTargetsFailAndCreateNothing)
{
    EXPECT_EQ(pf::SetProfileString(dir.filePath("none/config.ini"), "Save", "Part", "1"), -1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none")));

    write(kEdited);
    // On Unix-like systems a rename can replace a read-only file, so the failure expected here
    // cannot be left to the rename.
    QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(set("Save", "Part", "5"), -1);
    EXPECT_EQ(bytes(), kEdited);
    // Writable again, so that the two failures below come from the empty names and not from the
    // permissions.
    QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_EQ(set("", "Part", "5"), -1);
    EXPECT_EQ(set("Save", "", "5"), -1);
    EXPECT_EQ(bytes(), kEdited);
}

// Chinese values in every encoding a settings file can have: the value reads
// back and the file stays in its own encoding.
struct EncodingCase {
    const char* name;
    QByteArray file;
    QByteArray songti;  // how 宋体 must appear in the written file
};

// IniFile already brings the ::testing::Test base, so only the parameter interface is added;
// TestWithParam would bring a second one.
class IniEncoding : public IniFile, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(IniEncoding, ChineseValuesRoundTrip)
{
    const EncodingCase& c = GetParam();
    write(c.file);
    // In the first three cases this adds the UI section; in AsciiBecomesAnsi it replaces Arial.
    ASSERT_EQ(set("UI", "FontFace", QString::fromUtf8("宋体")), 1);
    ASSERT_EQ(set("Save", "Essay", QString::fromUtf8("练习 一.txt")), 1);
    EXPECT_EQ(get("UI", "FontFace"), QString::fromUtf8("宋体"));
    EXPECT_EQ(get("Save", "Essay"), QString::fromUtf8("练习 一.txt"));
    // AsciiBecomesAnsi has no Title. In the others, the old Chinese text must still decode after
    // new text has been added.
    if (c.file.contains("Title=")) {
        EXPECT_EQ(get("Save", "Title"), QString::fromUtf8("中文"));
    }
    const QByteArray after = bytes();
    EXPECT_TRUE(after.contains("FontFace=" + c.songti));
    // Eight bytes are exactly "[Save]" with its CR LF, or the three-byte mark and "[Save".
    EXPECT_TRUE(after.startsWith(c.file.left(8)));  // BOM and first line untouched
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniEncoding,
    ::testing::Values(
        EncodingCase{"Gb18030", "[Save]\r\nTitle=" + kZhongwenGb + "\r\n", kSongtiGb},
        EncodingCase{"Utf8", "[Save]\r\nTitle=" + kZhongwenUtf8 + "\r\n", kSongtiUtf8},
        EncodingCase{"Utf8Bom", kUtf8Bom + "[Save]\r\nTitle=" + kZhongwenUtf8 + "\r\n", kSongtiUtf8},
        EncodingCase{"AsciiBecomesAnsi", "[Save]\r\nPart=1\r\n[UI]\r\nFontFace=Arial\r\n",
                     kSongtiGb}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST_F(IniFile, FirstKeyAfterUtf8BomIsFound)
{
    // The mark has to be skipped before the first line is parsed, or that line would not begin
    // with a bracket.
    write(kUtf8Bom + "[Save]\nPart=2\n");
    EXPECT_EQ(get("Save", "Part"), "2");
    // A key above every section header belongs to no section, so asking for it in Save gives the
    // default.
    write(kUtf8Bom + "Part=2\n");
    EXPECT_EQ(get("Save", "Part"), "null");
}

TEST_F(IniFile, GbSectionNameWhoseSecondByteIsABracket)
{
    // 竇 is B8 5D in GB18030: its second byte is ']'.
    write("[\xB8\x5D]\r\nKey=1\r\n");
    // A search for the first ']' byte would cut the name after B8 and never find this section.
    EXPECT_EQ(get(QString::fromUtf8("竇"), "Key"), "1");
    ASSERT_EQ(set(QString::fromUtf8("竇"), "Key", "2"), 1);
    EXPECT_EQ(bytes(), QByteArray("[\xB8\x5D]\r\nKey=2\r\n"));
}

TEST_F(IniFile, DamagedLinesArePreservedByteForByte)
{
    // The length is given because the first byte is zero, where a plain C string would end.
    const QByteArray junk("\x00\xFF\xFE\x81\x30\x9A\r\x01garbage", 15);
    const QByteArray damaged = QByteArray("[Save\r\n") + junk + "\r\n"
                               "line without equals\r\n"
                               "[Save]\r\n"
                               "=no key\r\n"
                               "Part=2\r\n" +
                               junk + "\n"
                               "[UI\r\n"
                               "FontFace=Arial\r\n";
    write(damaged);
    EXPECT_EQ(get("Save", "Part"), "2");
    EXPECT_EQ(get("Save", "FontFace"), "Arial");  // "[UI" opens no section
    ASSERT_EQ(set("Save", "Part", "3"), 1);
    // Since "[UI" opens no section, Save runs to the end of the file and HintShow goes there. For
    // the same reason the next call finds no UI and adds a new section.
    ASSERT_EQ(set("Save", "HintShow", "true"), 1);
    ASSERT_EQ(set("UI", "FontSize", "-20"), 1);
    QByteArray expected = damaged;
    expected.replace("Part=2\r\n", "Part=3\r\n");
    expected += "HintShow=true\r\n[UI]\r\nFontSize=-20\r\n";
    EXPECT_EQ(bytes(), expected);
}

TEST_F(IniFile, KeysOutsideTheSectionAreNotTouched)
{
    write("Part=9\n[Other]\nPart=8\n[Save]\n");
    ASSERT_EQ(set("Save", "Part", "1"), 1);
    // Part=9 stands above every section and Part=8 in another one, so Save has no Part yet and
    // gets its own line.
    EXPECT_EQ(bytes(), QByteArray("Part=9\n[Other]\nPart=8\n[Save]\nPart=1\n"));
}

TEST_F(IniFile, ValueWithLineBreaksStaysOneLine)
{
    write("[Save]\nEssay=a\nPart=1\n");
    ASSERT_EQ(set("Save", "Essay", "x\r\ny"), 1);
    // CR and LF each become one blank, hence two between x and y. Written as they are, they would
    // put y on a line of its own.
    EXPECT_EQ(bytes(), QByteArray("[Save]\nEssay=x  y\nPart=1\n"));
}

}  // namespace
