// The detection rule over real data: every character of the bundled code
// table, alone and in pairs, stored in GB18030 or in UTF-8, reads back as
// itself; every bundled text file reads back as it was written. And the
// count of undecoded bytes the rule compares: none exactly where the strict
// decoder takes every byte.

#include "platform/services/files.h"
#include "platform/services/text_encoding.h"
#include "test_support.h"

#include <QDirIterator>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace svc_test;

namespace {

const QString kData = QStringLiteral(ZERAK_SOURCE_DIR "/data");

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.startsWith(kUtf8Bom) ? bytes.mid(3) : bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The distinct characters beyond ASCII of the bundled code table (hz, the
// remarks, the decompositions), each as a string of one character.
std::vector<QString> codeTableCharacters()
{
    const std::optional<QString> table = strictUtf8(readBytes(kData + "/searchf3.psr"));
    if (!table)
        return {};
    QSet<char32_t> seen;
    std::vector<QString> characters;
    for (char32_t c : table->toUcs4()) {
        if (c < 0x80 || c == 0xFEFF || seen.contains(c))
            continue;
        seen.insert(c);
        characters.push_back(QString::fromUcs4(&c, 1));
    }
    std::sort(characters.begin(), characters.end());
    return characters;
}

QByteArray inGb18030(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Every text of one or two of the characters, in the encoding, read back; the
// texts that read otherwise (at most a few shown), "" when none does.
QString misreadTexts(const std::vector<QString>& characters, QByteArray (*encode)(const QString&))
{
    QStringList wrong;
    qsizetype wrongCount = 0;
    auto check = [&](const QString& text) {
        if (pf::decodeText(encode(text)) == text)
            return;
        if (++wrongCount <= 10)
            wrong << text;
    };
    for (const QString& a : characters) {
        check(a);
        for (const QString& b : characters)
            check(a + b);
    }
    if (wrongCount > 10)
        wrong << QStringLiteral("... %1 in all").arg(wrongCount);
    return wrong.join(QStringLiteral(" | "));
}

TEST(TextEncodingOnBundledData, EveryCodeTableCharacterAloneAndInPairsReadsBackFromGb18030)
{
    const std::vector<QString> characters = codeTableCharacters();
    ASSERT_GT(characters.size(), 500u) << "the bundled code table is read as UTF-8";
    // The file itself holds them as written.
    QTemporaryDir dir;
    const QString path = dir.filePath("one.txt");
    for (const QString& c : characters) {
        writeBytes(path, inGb18030(c));
        ASSERT_EQ(pf::readTextFile(path), std::optional<QString>(c)) << qPrintable(c);
    }
    const QString wrong = misreadTexts(characters, inGb18030);
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong);
}

// In UTF-8 the CJK characters (not the pinyin letters: a lone ü is read as
// the GB18030 character its two bytes make).
TEST(TextEncodingOnBundledData, EveryCjkCharacterOfTheCodeTableAloneAndInPairsReadsBackFromUtf8)
{
    std::vector<QString> characters = codeTableCharacters();
    std::erase_if(characters, [](const QString& c) { return c.toUcs4().value(0) < 0x2E80; });
    ASSERT_GT(characters.size(), 500u);
    const QString wrong = misreadTexts(characters, [](const QString& text) { return text.toUtf8(); });
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong);
}

// A bundled file that is well-formed UTF-8 was written as UTF-8 (the bundled
// GB18030 files are not); it and every other text file read back as written.
TEST(TextEncodingOnBundledData, EveryBundledTextFileReadsBackAsWritten)
{
    QStringList utf8Files;
    QStringList gbFiles;
    QDirIterator it(kData, {"*.txt", "*.psr", "*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(kData).relativeFilePath(path);
        const QByteArray bytes = readBytes(path);
        const std::optional<QString> text = pf::readTextFile(path);
        ASSERT_TRUE(text.has_value()) << qPrintable(name);
        if (const std::optional<QString> utf8 = strictUtf8(bytes)) {
            utf8Files << name;
            EXPECT_EQ(*text, *utf8) << qPrintable(name);
        } else {
            gbFiles << name;
            QStringDecoder gb("GB18030");
            EXPECT_EQ(*text, QString(gb.decode(bytes))) << qPrintable(name);
        }
    }
    // The step text that a count of plausible characters would misread.
    EXPECT_TRUE(utf8Files.contains("step/st6.txt")) << qPrintable(utf8Files.join(' '));
    EXPECT_GE(utf8Files.size(), 5) << qPrintable(utf8Files.join(' '));
    EXPECT_GE(gbFiles.size(), 5) << qPrintable(gbFiles.join(' '));
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

bool strictlyDecodes(const char* encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// Every two-byte form and the four-byte forms around each boundary of the
// mapped ranges, with an ASCII byte after each (so that none is cut off).
TEST(UndecodedBytes, NoneInGb18030ExactlyWhereTheStrictDecoderTakesEveryByte)
{
    qsizetype mismatches = 0;
    QStringList shown;
    auto check = [&](const QByteArray& form) {
        const QByteArray bytes = form + "a";
        const bool clean = pf::undecodedBytes(pf::TextEncoding::Ansi, bytes) == 0;
        if (clean == strictlyDecodes("GB18030", bytes))
            return;
        if (++mismatches <= 10)
            shown << QString::fromLatin1(form.toHex(' '));
    };
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        check(QByteArray(1, char(lead)));
        for (int second = 0; second <= 0xFF; ++second)
            check(bytesOf({lead, second}));
        for (int second = 0x30; second <= 0x39; ++second)
            for (int third : {0x80, 0x81, 0xA4, 0xA5, 0xFE, 0xFF})
                for (int fourth : {0x2F, 0x30, 0x35, 0x36, 0x39, 0x3A})
                    check(bytesOf({lead, second, third, fourth}));
    }
    // The last of the BMP, the first and last of the supplementary planes.
    for (const char* form : {"\x84\x31\xA4\x39", "\x84\x31\xA5\x30", "\x8F\x39\xFE\x39", "\x90\x30\x81\x30",
                             "\xE3\x32\x9A\x35", "\xE3\x32\x9A\x36"})
        check(QByteArray(form));
    EXPECT_EQ(mismatches, 0) << qPrintable(shown.join(QStringLiteral(" | ")));
}

TEST(UndecodedBytes, CountsEachByteThatStartsNoCharacter)
{
    using pf::TextEncoding;
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf8, QByteArray("caf\xE9.txt")), 1);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Ansi, QByteArray("caf\xE9.txt")), 1);
    // A cut-off sequence: each of its bytes.
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf8, QByteArray("\xE4\xB8" "a\xF0\x9F\x98")), 5);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf8, QByteArray("\xED\xA0\x80\xC0\x80")), 5);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf8, kZhongwenUtf8), 0);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf8Bom, kUtf8Bom + kZhongwenUtf8 + "\xFF"), 1);
    // A four-byte form that maps to nothing, as a whole; 81 30 before an
    // ASCII letter: the lead alone.
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Ansi, QByteArray("\x84\x31\xA5\x30" "a")), 4);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Ansi, QByteArray("\x81\x30" "a")), 1);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Ansi, kZhongwenGb + "\x80"), 1);
    EXPECT_EQ(pf::undecodedBytes(TextEncoding::Utf16LE, QByteArray("\xFF\xFE\x00\xD8" "a\x00" "b", 7)), 3);
}

}  // namespace
