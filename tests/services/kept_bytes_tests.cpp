// Reading a text with its undecodable bytes kept on the replacement
// characters that show them, and writing it back: the characters in the
// article encodings, the kept bytes as they were where they still read as
// nothing.

#include "platform/services/files.h"
#include "platform/services/kept_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <random>

namespace {

// 十, FF (read as nothing), FE 80 (䜣), "abc", CR LF, 一, 81 cut off at the end.
const QByteArray Broken = QByteArray::fromHex("caaefffe806162630d0ad2bb81");

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::vector<pf::UndecodedBytes> undecoded;
    QByteArray written = {};  // by encodeReadingBack, unchanged; empty for the bytes read
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptBytesReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(KeptBytesReading, EachReplacementCharacterCarriesTheBytesItShows)
{
    const pf::KeptBytesText read = pf::decodeKeepingBytes(GetParam().bytes);
    EXPECT_EQ(read.text, pf::decodeText(GetParam().bytes));
    EXPECT_EQ(read.undecoded, GetParam().undecoded);
    const QByteArray written = GetParam().written.isEmpty() ? GetParam().bytes : GetParam().written;
    EXPECT_EQ(pf::encodeReadingBack(read).toHex(' '), written.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeptBytesReading,
    ::testing::Values(ReadCase{"Gb18030WithABadAndACutOffByte", Broken, {{1, "\xff"}, {9, "\x81"}}},
                      ReadCase{"NothingUndecodable", QByteArray::fromHex("d6d0cec4"), {}},
                      // The digit between the broken bytes of a four-byte
                      // character stays a digit.
                      ReadCase{"ThreeBytesOfAFourByteCharacter", QByteArray("ab\x81\x30\x81"), {{2, "\x81"}, {4, "\x81"}}},
                      // A four-byte form that maps to no character is one
                      // broken character.
                      ReadCase{"FourBytesThatMapToNothing", QByteArray::fromHex("d6d0cec48431a530"),
                               {{2, QByteArray::fromHex("8431a530")}}},
                      // EF BF BD is a replacement character the file holds: a
                      // character, with no bytes to keep. Written back, the
                      // characters go to GB18030, FF stays.
                      ReadCase{"MarkedUtf8WithARealReplacementCharacter",
                               QByteArray::fromHex("efbbbfd0b0efbfbdffd0b0"), {{2, "\xff"}},
                               QByteArray::fromHex("a7d18431a437ffa7d1")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(KeptBytes, Utf16KeepsNoBytes)
{
    // A lone high surrogate in UTF-16 LE.
    const QByteArray bytes = QByteArray::fromHex("fffe610000d86200");
    const pf::KeptBytesText read = pf::decodeKeepingBytes(bytes);
    EXPECT_EQ(read.text, pf::decodeText(bytes));
    EXPECT_TRUE(read.undecoded.empty());
}

TEST(KeptBytes, CarriedBytesOffTheirReplacementCharacterAreNotWritten)
{
    const pf::KeptBytesText text{QStringLiteral("a\uFFFDb"), {{0, "\xff"}, {1, "\x80"}, {5, "\x81"}}};
    EXPECT_EQ(pf::encodeKeepingBytes(pf::TextEncoding::Ansi, text).toHex(' '), QByteArray("61 80 62"));
}

QString withoutReplacements(QString text)
{
    text.remove(QChar(0xFFFD));
    return text;
}

// Short texts of bytes that start, end or break characters of either
// encoding: read and written back unchanged they are what was read, a
// GB18030 file byte for byte; with one character erased, every other
// character comes back.
TEST(KeptBytes, RandomTextsReadBackWithAndWithoutAnEdit)
{
    static const unsigned char alphabet[] = {0x0a, 0x0d, 0x30, 0x39, 0x40, 0x61, 0x7f, 0x80, 0x81, 0x84, 0x90,
                                             0xa1, 0xa9, 0xad, 0xb8, 0xbb, 0xbd, 0xbf, 0xc3, 0xd0, 0xd6, 0xe3,
                                             0xe4, 0xef, 0xf4, 0xfe, 0xff};
    std::mt19937 random(20270101);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes;
        const int length = int(random() % 10);
        for (int i = 0; i < length; ++i)
            bytes += char(alphabet[random() % sizeof alphabet]);
        const pf::KeptBytesText read = pf::decodeKeepingBytes(bytes);
        ASSERT_EQ(read.text, pf::decodeText(bytes)) << bytes.toHex(' ').constData();
        const QByteArray written = pf::encodeReadingBack(read);
        ASSERT_TRUE(pf::readsBackAs(written, read)) << bytes.toHex(' ').constData();
        if (pf::detectEncoding(bytes) == pf::TextEncoding::Ansi) {
            ASSERT_EQ(written.toHex(' '), bytes.toHex(' '));
        }

        if (read.text.isEmpty())
            continue;
        const qsizetype erased = qsizetype(random() % read.text.size());
        if (read.text.at(erased).isSurrogate())
            continue;
        pf::KeptBytesText edited{read.text, {}};
        edited.text.remove(erased, 1);
        for (const pf::UndecodedBytes& u : read.undecoded) {
            if (u.position != erased)
                edited.undecoded.push_back({u.position > erased ? u.position - 1 : u.position, u.bytes});
        }
        const pf::KeptBytesText back = pf::decodeKeepingBytes(pf::encodeReadingBack(edited));
        ASSERT_EQ(withoutReplacements(back.text), withoutReplacements(edited.text)) << bytes.toHex(' ').constData();
    }
}

// A long article with undecodable bytes reads in a moment.
TEST(KeptBytes, ALongTextWithUndecodableBytesReadsQuickly)
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray::fromHex("d6d0cec4ff0d0a");  // 中文, FF, CR LF
    const auto began = std::chrono::steady_clock::now();
    const pf::KeptBytesText read = pf::decodeKeepingBytes(bytes);
    const QByteArray written = pf::encodeReadingBack(read);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(read.undecoded.size(), 5000u);
    EXPECT_EQ(written, bytes);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

}  // namespace
