// The administration window's list of code-table files: each listed name is
// one file name inside the program folder, and reloading loads that file
// itself, whatever characters its name holds.

#include "tools_admin_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

struct NameCase {
    const char* name;
    // The listed file's name, with {dir} standing for the program folder's
    // own name (so that no two runs share a file outside their folder).
    const char* listed;
    // Where the name would lead if its backslashes were separators,
    // relative to the program folder.
    const char* elsewhere;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.listed;
}

class ToolsAdminTableNameTest : public AdminWindowFixture, public ::testing::WithParamInterface<NameCase> {
protected:
    ~ToolsAdminTableNameTest() override
    {
        if (!outside_.isEmpty())
            QFile::remove(outside_);
    }

    QString expand(const char* text) const
    {
        return QString::fromUtf8(text).replace("{dir}", QFileInfo(folder.path()).fileName());
    }

    // A code-table file at a path relative to the program folder, which may
    // lie outside it.
    void writeTableAt(const QString& relative, const std::vector<TableRow>& rows)
    {
        const QString path = QDir::cleanPath(folder.file(relative));
        if (!path.startsWith(folder.path() + '/'))
            outside_ = path;
        writeTable(QDir(folder.path()).relativeFilePath(path), rows);
    }

    // Tab until the list has the focus, then Up to the entry before the
    // chosen one.
    void chooseTheEntryBefore()
    {
        for (int i = 0; i < 30 && QApplication::focusWidget() != admin->ddlb_psr; ++i)
            pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), admin->ddlb_psr);
        pressKey(Qt::Key_Up);
    }

private:
    QString outside_;
};

TEST_P(ToolsAdminTableNameTest, ReloadLoadsTheListedFileItself)
{
    const QString listed = expand(GetParam().listed);
    writeTable(listed, {{"子", "zz"}});
    writeTableAt(expand(GetParam().elsewhere), {{"丑", "yy"}});
    openOn({{"甲", "abc"}});
    ASSERT_NE(admin, nullptr);
    ASSERT_EQ(admin->ddlb_psr->TotalItems(), 2);
    EXPECT_EQ(admin->ddlb_psr->Text(1), listed);

    chooseTheEntryBefore();
    ASSERT_EQ(admin->ddlb_psr->Text(), listed);
    QTest::mouseClick(admin->cb_reset, Qt::LeftButton, {}, admin->cb_reset->rect().center());
    processEvents();
    EXPECT_EQ(storeCodes(), QStringList{"zz"});
}

INSTANTIATE_TEST_SUITE_P(
    Names, ToolsAdminTableNameTest,
    ::testing::Values(NameCase{"UpOneLevel", "..\\{dir}-escape.psr", "../{dir}-escape.psr"},
                      NameCase{"IntoASubfolder", "a\\inner.psr", "a/inner.psr"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
