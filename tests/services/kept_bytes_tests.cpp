// Reading a text with its undecodable bytes kept on the replacement
// characters that show them, and writing it back: the characters in the
// article encodings, the kept bytes as they were where they still read as
// nothing.

#include "platform/services/files.h"
#include "platform/services/kept_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

// 十, FF (read as nothing), FE 80 (䜣), "abc", CR LF, 一, 81 cut off at the end.
const QByteArray Broken = QByteArray::fromHex("caaefffe806162630d0ad2bb81");

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::vector<pf::UndecodedBytes> undecoded;
    QByteArray written;  // by encodeReadingBack, unchanged; empty for the bytes read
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
