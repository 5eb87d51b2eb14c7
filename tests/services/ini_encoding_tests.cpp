// The settings file's encoding: a written value reads back, the whole file
// stays in one encoding, and UTF-16 files (with their byte-order mark) are
// read and written in UTF-16.

#include "platform/services/files.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace svc_test;

namespace {

struct Write {
    const char* section;
    const char* key;
    const char* value;  // UTF-8 source text
};

struct WriteCase {
    const char* name;
    QByteArray before;
    std::vector<Write> writes;
    QByteArray after;  // the file's bytes after all writes
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniWrittenValue : public ::testing::TestWithParam<WriteCase> {
protected:
    QString file() const { return dir.filePath("config.ini"); }
    QTemporaryDir dir;
};

// Every value reads back as last written, the bytes are exactly those expected, and
// the keys not written read as before.
TEST_P(IniWrittenValue, ReadsBackAndTheFileHasOneEncoding)
{
    const WriteCase& c = GetParam();
    writeBytes(file(), c.before);
    const QString untouchedBefore = pf::ProfileString(file(), "Save", "Mine", "<none>");
    for (const Write& w : c.writes)
        ASSERT_EQ(pf::SetProfileString(file(), w.section, w.key, QString::fromUtf8(w.value)), 1);
    EXPECT_EQ(readBytes(file()).toHex(' '), c.after.toHex(' '));
    std::map<std::pair<std::string, std::string>, QString> last;
    for (const Write& w : c.writes)
        last[{w.section, w.key}] = QString::fromUtf8(w.value);
    for (const auto& [where, value] : last)
        EXPECT_EQ(pf::ProfileString(file(), where.first.c_str(), where.second.c_str(), "<none>"), value) << where.second;
    EXPECT_EQ(pf::ProfileString(file(), "Save", "Mine", "<none>"), untouchedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniWrittenValue,
    ::testing::Values(
        // 十.txt in GB18030 (CA AE) is also well-formed UTF-8; it reads back as 十.
        WriteCase{"AsciiFileTakesGb18030", "[Save]\r\nMine=x\r\nEssay=\r\n",
                  {{"Save", "Essay", "十.txt"}},
                  "[Save]\r\nMine=x\r\nEssay=\xCA\xAE.txt\r\n"},
        // A later value goes in the same encoding as the first.
        WriteCase{"LaterValuesKeepTheEncoding", "[Save]\r\nEssay=\r\n[UI]\r\nFontFace=\r\n",
                  {{"Save", "Essay", "十.txt"}, {"UI", "FontFace", "宋体"}, {"Save", "Essay", "一"}},
                  "[Save]\r\nEssay=\xD2\xBB\r\n[UI]\r\nFontFace=\xCB\xCE\xCC\xE5\r\n"},
        // a模 in GB18030 (61 C4 A3) would read as the UTF-8 "aģ": UTF-8 it is.
        WriteCase{"AsciiFileTakesUtf8WhereGb18030WouldReadOtherwise", "[Save]\r\nEssay=\r\n",
                  {{"Save", "Essay", "a模.txt"}},
                  "[Save]\r\nEssay=a\xE6\xA8\xA1.txt\r\n"},
        WriteCase{"Gb18030FileStaysGb18030", "; \xC9\xE8\xD6\xC3\r\n[Save]\r\nEssay=\r\n",
                  {{"Save", "Essay", "ë"}, {"Save", "FontFace", "黑体"}},
                  "; \xC9\xE8\xD6\xC3\r\n[Save]\r\nEssay=\x81\x30\x8A\x35\r\nFontFace=\xBA\xDA\xCC\xE5\r\n"},
        WriteCase{"Utf8FileStaysUtf8", "; \xE8\xAE\xBE\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6\r\n[Save]\r\nEssay=\r\n",
                  {{"Save", "Essay", "十.txt"}},
                  "; \xE8\xAE\xBE\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6\r\n[Save]\r\nEssay=\xE5\x8D\x81.txt\r\n"},
        WriteCase{"Utf8BomFileStaysUtf8", "\xEF\xBB\xBF[Save]\r\nEssay=\r\n",
                  {{"Save", "Essay", "ë"}},
                  "\xEF\xBB\xBF[Save]\r\nEssay=\xC3\xAB\r\n"},
        // "; 设置" and "ë" in UTF-8 without a mark would read as GB18030 ("璁剧疆",
        // "毛"), and the comment cannot be GB18030: the file gets the mark.
        WriteCase{"Utf8FileThatWouldReadAsGb18030GetsAByteOrderMark",
                  "; \xE8\xAE\xBE\xE7\xBD\xAE\r\n[Save]\r\nEssay=\r\n",
                  {{"Save", "Essay", "ë"}},
                  "\xEF\xBB\xBF; \xE8\xAE\xBE\xE7\xBD\xAE\r\n[Save]\r\nEssay=\xC3\xAB\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A file with a byte that decodes in neither UTF-8 nor GB18030: every line
// not written keeps its bytes, whatever the file reads as afterwards, and
// the value reads back.
class IniUndecodableBytes : public ::testing::TestWithParam<WriteCase> {
protected:
    QString file() const { return dir.filePath("config.ini"); }
    QTemporaryDir dir;
};

TEST_P(IniUndecodableBytes, EveryLineNotWrittenKeepsItsBytes)
{
    const WriteCase& c = GetParam();
    writeBytes(file(), c.before);
    for (const Write& w : c.writes) {
        ASSERT_EQ(pf::SetProfileString(file(), w.section, w.key, QString::fromUtf8(w.value)), 1);
        EXPECT_EQ(pf::ProfileString(file(), w.section, w.key, "<none>"), QString::fromUtf8(w.value)) << w.key;
    }
    EXPECT_EQ(readBytes(file()).toHex(' '), c.after.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniUndecodableBytes,
    ::testing::Values(
        // "; 中文" in UTF-8 and E9 (é in Latin-1) before "." read as UTF-8;
        // writing Essay takes the only undecodable byte away.
        WriteCase{"StrayByteInTheValueWritten", "; \xE4\xB8\xAD\xE6\x96\x87\r\n[Save]\r\nEssay=caf\xE9.txt\r\n",
                  {{"Save", "Essay", "十.txt"}},
                  "; \xE4\xB8\xAD\xE6\x96\x87\r\n[Save]\r\nEssay=\xE5\x8D\x81.txt\r\n"},
        WriteCase{"StrayByteInAnotherKey", "; \xE4\xB8\xAD\r\n[Save]\r\nMine=caf\xE9\r\nEssay=\r\n",
                  {{"Save", "Essay", "十.txt"}, {"Save", "Part", "2"}},
                  "; \xE4\xB8\xAD\r\n[Save]\r\nMine=caf\xE9\r\nEssay=\xE5\x8D\x81.txt\r\nPart=2\r\n"},
        // 81 61 is one GB18030 character and "中" + CR LF leaves AD undecoded:
        // one undecoded byte in each reading, and GB18030 wins the tie. Without
        // the 81 the file reads as UTF-8, where 十 in GB18030 (CA AE) would
        // read as "ʮ": the value goes in UTF-8, the comment keeps its bytes.
        WriteCase{"RemovingOneByteFlipsTheReading", "; \xE4\xB8\xAD\r\n[Save]\r\nEssay=\x81" "a.txt\r\n",
                  {{"Save", "Essay", "十.txt"}},
                  "; \xE4\xB8\xAD\r\n[Save]\r\nEssay=\xE5\x8D\x81.txt\r\n"},
        WriteCase{"RemovingOneByteFlipsTheReadingToAnEmptyValue", "; \xE4\xB8\xAD\r\n[Save]\r\nEssay=\x81" "a.txt\r\n",
                  {{"Save", "Essay", ""}, {"Save", "Essay", "十.txt"}},
                  "; \xE4\xB8\xAD\r\n[Save]\r\nEssay=\xE5\x8D\x81.txt\r\n"},
        WriteCase{"Gb18030FileWithAStrayByte", "; \xC9\xE8\xD6\xC3\r\n[Save]\r\nMine=\x80\r\nEssay=\r\n",
                  {{"Save", "Essay", "十.txt"}},
                  "; \xC9\xE8\xD6\xC3\r\n[Save]\r\nMine=\x80\r\nEssay=\xCA\xAE.txt\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// UTF-16 as Notepad's "Unicode" writes it: a byte-order mark, CR LF.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar unit : text) {
        const char low = char(unit.unicode() & 0xFF);
        const char high = char(unit.unicode() >> 8);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

class IniUtf16 : public ::testing::TestWithParam<bool> {
protected:
    QString file() const { return dir.filePath("config.ini"); }
    QTemporaryDir dir;
};

TEST_P(IniUtf16, IsReadAndWrittenBackInUtf16)
{
    const bool littleEndian = GetParam();
    const QString before = QStringLiteral("; 设置\r\n[Save]\r\nPart=2\r\nEssay=中文.txt\r\nAdministrator=true \r\n\r\n"
                                          "[UI]\r\nFontFace=宋体\r\n");
    writeBytes(file(), utf16(before, littleEndian));
    EXPECT_EQ(pf::ProfileInt(file(), "Save", "Part", 1), 2);
    EXPECT_EQ(pf::ProfileString(file(), "Save", "Essay", "<none>"), QStringLiteral("中文.txt"));
    EXPECT_EQ(pf::ProfileString(file(), "UI", "FontFace", "<none>"), QStringLiteral("宋体"));
    EXPECT_EQ(pf::ProfileStringExact(file(), "Save", "Administrator", "<none>"), QStringLiteral("true "));

    ASSERT_EQ(pf::SetProfileString(file(), "Save", "Part", "3"), 1);
    ASSERT_EQ(pf::SetProfileString(file(), "Save", "Essay", QStringLiteral("十.txt")), 1);
    ASSERT_EQ(pf::SetProfileString(file(), "Save", "HintShow", "true"), 1);
    ASSERT_EQ(pf::SetProfileString(file(), "Other", "x", "1"), 1);

    const QString after = QStringLiteral("; 设置\r\n[Save]\r\nPart=3\r\nEssay=十.txt\r\nAdministrator=true \r\n"
                                         "HintShow=true\r\n\r\n[UI]\r\nFontFace=宋体\r\n[Other]\r\nx=1\r\n");
    EXPECT_EQ(readBytes(file()).toHex(' '), utf16(after, littleEndian).toHex(' '));
    // The value's bytes as they stand in the file.
    EXPECT_TRUE(readBytes(file()).contains(littleEndian ? QByteArray("=\0\x41\x53.\0", 6) : QByteArray("\0=\x53\x41\0.", 6)));
    EXPECT_EQ(pf::ProfileString(file(), "Save", "Essay", "<none>"), QStringLiteral("十.txt"));
    EXPECT_EQ(pf::ProfileInt(file(), "Save", "Part", 1), 3);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, IniUtf16, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LittleEndian" : "BigEndian");
                         });

}  // namespace
