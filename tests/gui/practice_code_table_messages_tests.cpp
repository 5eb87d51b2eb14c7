// What a window says on stderr about a code table it could not read whole:
// one line per window that loads the file, however many views it fills.

#include "support/practice_fixture.h"
#include "support/stderr_capture.h"

#include "tools/w_seek.h"

namespace {

struct TableFile {
    const char* name;
    QByteArray bytes;      // searchf3.psr
    const char* says;      // in the one line; nullptr: nothing is said
};

void PrintTo(const TableFile& c, std::ostream* os) { *os << c.name; }

struct Window {
    const char* name;
    const char* commandline;  // "-s": the lookup alone
};

void PrintTo(const Window& c, std::ostream* os) { *os << c.name; }

class CodeTableMessageTest : public PracticeWindowTest,
                             public ::testing::WithParamInterface<std::tuple<TableFile, Window>> {};

TEST_P(CodeTableMessageTest, OneLinePerWindowThatLoadsTheFile)
{
    const auto& [file, window] = GetParam();
    folder.writeSmallData();
    folder.writeBytes("searchf3.psr", file.bytes);
    QStringList said;
    {
        StderrCapture capture;
        start(QString::fromLatin1(window.commandline));
        said = capture.linesWith(QStringLiteral("searchf3.psr"));
    }
    ASSERT_TRUE(app->practiceWindow() || app->lookupWindow());
    EXPECT_TRUE(saysOneLine(said, file.says));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeTableMessageTest,
    ::testing::Combine(
        ::testing::Values(
            TableFile{"Whole", "hz\tenter3\tflag\n一\ta\t1\n", nullptr},
            TableFile{"DamagedLines", "hz\tenter3\tflag\n一\ta\t1\nbroken\n", "1 damaged line(s) skipped"},
            TableFile{"HeadingNamesNoColumn", "字\t码\n一\ta\n", "names none of the columns"},
            TableFile{"LinesEndInCrAlone", "hz\tenter3\tflag\r一\ta\t1\r二\tab\t1\r", "CR alone"}),
        ::testing::Values(Window{"PracticeWindow", ""}, Window{"LookupAlone", "-s"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "In" + std::get<1>(info.param).name;
    });

}  // namespace
