// A text file whose last character is cut off (a copy broken off, a disk
// full) loses nothing before it: the broken character reads as a
// replacement character, as it would in the middle of the text.

#include "platform/services/files.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace svc_test;

namespace {

struct CutOffCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

void PrintTo(const CutOffCase& c, std::ostream* os) { *os << c.name; }

class TextCutOff : public ::testing::TestWithParam<CutOffCase> {};

TEST_P(TextCutOff, ReadsTheBrokenCharacterAsAReplacement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("st1.txt"));
    writeBytes(path, GetParam().bytes);
    EXPECT_EQ(pf::readTextFile(path), GetParam().expected);
    EXPECT_EQ(pf::decodeAnsi(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextCutOff,
    ::testing::Values(CutOffCase{"FirstByteOfAPairAfterChinese", kZhongwenGb + "\xD6", QString::fromUtf8("中文\uFFFD")},
                      CutOffCase{"LoneFirstByte", QByteArray("\xE2"), QString::fromUtf8("\uFFFD")},
                      // As in the middle of a text: the digit byte between
                      // the broken first and third bytes stays a digit.
                      CutOffCase{"ThreeBytesOfAFourByteCharacter", QByteArray("ab\x81\x30\x81"),
                                 QString::fromUtf8("ab\uFFFD0\uFFFD")}),
    [](const ::testing::TestParamInfo<CutOffCase>& info) { return info.param.name; });

}  // namespace
