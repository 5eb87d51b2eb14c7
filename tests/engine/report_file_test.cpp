// Loading the code table file.

#include "platform/engine/report_file.h"

#include "../support/stderr_capture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pf::DataStore;

// Writes small tables byte for byte into a temporary folder, loads them with pf::LoadReportFile
// and reads row counts, cells and finds back from the store. The fixture gives each test a new
// folder and store. A parameterized suite built on it also captures stderr and checks the line
// that a load may print. This column list goes into every load, and the store must have these
// columns afterwards whatever the heading names.
const QStringList kColumns = {"hz", "enter3", "flag", "bz", "hzfj", "tmp_py"};

class ReportFile : public ::testing::Test {
protected:
    // Each call replaces the same file, so a path from an earlier call then leads to the new
    // bytes. The file is closed on return, which flushes it before the loader opens it.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("searchf3.psr");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // Rows count from 1. A null shows as "<null>", so comparing with "" tells an empty text from a
    // null.
    QString cell(long row, const char* column)
    {
        const pf::Value v = store.GetItemString(row, QString::fromLatin1(column));
        return v ? *v : QStringLiteral("<null>");
    }
    QTemporaryDir dir;
    DataStore store;
};

TEST_F(ReportFile, HeadingInAnyOrderUnknownAndMissingColumns)
{
    // The heading is out of order, has ENTER3 in capitals, names one column the list lacks and
    // leaves out bz and hzfj. The "x" fields must land nowhere.
    const QString text = QString::fromUtf8(
        "tmp_py\tunknown\tENTER3\thz\tflag\r\n"
        "zhong\tx\tk\t中\t1\r\n"
        "guo\tx\tgu\t国\t2\r\n");
    const long rows = pf::LoadReportFile(store, write(text.toUtf8()), kColumns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(store.Columns(), kColumns);
    EXPECT_EQ(cell(1, "hz"), QString::fromUtf8("中"));
    EXPECT_EQ(cell(1, "enter3"), "k");
    EXPECT_EQ(cell(2, "tmp_py"), "guo");
    EXPECT_EQ(cell(2, "flag"), "2");
    EXPECT_EQ(cell(1, "bz"), "");  // not in the heading: the empty text, not null
    EXPECT_EQ(cell(1, "hzfj"), "");
    EXPECT_EQ(store.Find("bz = '' and hzfj = ''", 1, 2), 1);
}

TEST_F(ReportFile, AnsiCodePageAndLfLineEnds)
{
    // "中" in GB18030 is D6 D0.
    const QByteArray bytes = "hz\tenter3\n\xD6\xD0\tk\n";
    EXPECT_EQ(pf::LoadReportFile(store, write(bytes), kColumns), 1);
    EXPECT_EQ(cell(1, "hz"), QString::fromUtf8("中"));
}

TEST_F(ReportFile, DamagedLinesAreSkipped)
{
    // The heading has three fields: "broken" has one and the "b" line four, so neither loads. The
    // last line has no line end and still counts.
    const QByteArray bytes = "hz\tenter3\tflag\n"
                             "a\tk\t1\n"
                             "broken\n"
                             "b\tk\t1\textra\n"
                             "\n"
                             "c\tkk\t1";
    EXPECT_EQ(pf::LoadReportFile(store, write(bytes), kColumns), 2);
    EXPECT_EQ(cell(1, "hz"), "a");
    EXPECT_EQ(cell(2, "hz"), "c");
}

TEST_F(ReportFile, MissingOrEmptyFileGivesAnEmptyTable)
{
    store.SetDataObject({"old"});
    store.InsertRow(0);
    // A missing file gives -1 and an empty one 0, but the old column and row must be gone in both
    // cases.
    EXPECT_EQ(pf::LoadReportFile(store, dir.filePath("nosuch.psr"), kColumns), -1);
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.Columns(), kColumns);
    EXPECT_EQ(pf::LoadReportFile(store, write(""), kColumns), 0);
    EXPECT_EQ(pf::LoadReportFile(store, write("hz\tenter3\r\n"), kColumns), 0);
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.Find("flag = '1'", 1, 1), 0);
}

TEST_F(ReportFile, ReloadDropsEarlierRowsFilterAndSort)
{
    const QString path = write("hz\tflag\na\t1\nb\t2\n");
    pf::LoadReportFile(store, path, kColumns);
    store.SetFilter("flag = '2'");
    store.Filter();
    EXPECT_EQ(pf::LoadReportFile(store, path, kColumns), 2);
    // Had "flag = '2'" outlived the reload, this would leave only row b and a count of 1.
    store.Filter();
    EXPECT_EQ(store.RowCount(), 2);
}

}  // namespace

// ---- what a load reports ---------------------------------------------------

namespace {

struct LoadReport {
    const char* name;
    QByteArray bytes;
    long rows;
    const char* says;  // in the one line on stderr; nullptr: nothing is said
};

// Googletest finds this by the argument's namespace and prints the case name instead of the raw
// bytes.
void PrintTo(const LoadReport& c, std::ostream* os) { *os << c.name; }

class ReportFileMessage : public ReportFile, public ::testing::WithParamInterface<LoadReport> {};

TEST_P(ReportFileMessage, OneLineTellsOfALoadThatIsNotWhole)
{
    const LoadReport& c = GetParam();
    const QString path = write(c.bytes);
    QStringList said;
    long rows = 0;
    {
        StderrCapture capture;
        rows = pf::LoadReportFile(store, path, kColumns);
        said = capture.linesWith(path);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(store.RowCount(), c.rows);
    EXPECT_TRUE(saysOneLine(said, c.says));
}

// The names become test names, so they hold only letters. In DamagedLinesAreCounted the heading
// has two fields; "broken" has one and the "b" line three, which makes the two skipped lines and
// leaves one row.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportFileMessage,
    ::testing::Values(
        LoadReport{"WholeFileSaysNothing", "hz\tenter3\n\xD6\xD0\tk\n", 1, nullptr},
        LoadReport{"EmptyFileSaysNothing", "", 0, nullptr},
        LoadReport{"BlankFileSaysNothing", "\r\n  \r\n", 0, nullptr},
        LoadReport{"DamagedLinesAreCounted", "hz\tenter3\na\tk\nbroken\nb\tk\tx\n", 1, "2 damaged line(s) skipped"},
        LoadReport{"AHeadingNamingNoColumn", "char\tcode\na\tk\n", 0, "names none of the columns hz, enter3"},
        LoadReport{"LinesEndingInCrAlone", "hz\tenter3\ra\tk\rb\tkk\r", 0, "CR alone"},
        LoadReport{"OnlyAHeading", "hz\tenter3\r\n", 0, "no line after its heading"},
        LoadReport{"EveryLineDamaged", "hz\tenter3\nbroken\nx\n", 0, "all 2 line(s) after the heading are damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
