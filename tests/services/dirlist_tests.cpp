/*
 * Checks which names pf::dirList returns for a wildcard, in what order, and what it leaves out.
 * Each test gets a fresh temporary folder whose entries differ in case, ending, kind and
 * permissions. Whole lists are compared in most checks, so a missing, extra or misplaced name
 * fails.
 */
#include "platform/services/files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace svc_test;

namespace {

class DirList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.txt", "A.TXT", "c.Txt", "notes.doc", "noext", "ab.txt",
                                 "x.txt.bak", "ro.txt", ".hidden.txt"})
            writeBytes(dir.filePath(name), "x");
        writeBytes(dir.filePath(QString::fromUtf8("练习.txt")), "x");
        // A folder whose name fits *.txt: it must stay out of the listings.
        QDir(dir.path()).mkdir("folder.txt");
        // ro.txt also fits the pattern and is left out only because it cannot be written.
        QFile::setPermissions(dir.filePath("ro.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    }
    void TearDown() override
    {
        // Windows does not delete read-only files, so this must precede the removal of dir.
        QFile::setPermissions(dir.filePath("ro.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QTemporaryDir dir;
};

TEST_F(DirList, MatchesIgnoringCaseAndListsOnlyReadWriteFiles)
{
    // Only Windows has a hidden attribute; elsewhere a leading dot is part of
    // an ordinary name (an article retitled to "" is named ".txt").
#ifdef Q_OS_WIN
    const QStringList expected{"A.TXT", "ab.txt", "b.txt", "c.Txt", QString::fromUtf8("练习.txt")};
#else
    const QStringList expected{".hidden.txt", "A.TXT", "ab.txt", "b.txt", "c.Txt", QString::fromUtf8("练习.txt")};
#endif
    EXPECT_EQ(pf::dirList(dir.path(), "*.TXT"), expected);
    EXPECT_EQ(pf::dirList(dir.path(), "*.txt"), expected);
}

TEST_F(DirList, Patterns)
{
    // One ? stands for one character, so ab.txt and 练习.txt do not match.
    EXPECT_EQ(pf::dirList(dir.path(), "?.txt"), (QStringList{"A.TXT", "b.txt", "c.Txt"}));
    EXPECT_EQ(pf::dirList(dir.path(), "a*"), (QStringList{"A.TXT", "ab.txt"}));
    EXPECT_EQ(pf::dirList(dir.path(), "*.doc"), QStringList{"notes.doc"});
    EXPECT_TRUE(pf::dirList(dir.path(), "*.psr").isEmpty());
    // As on Windows, *.* also takes names without a dot.
    EXPECT_TRUE(pf::dirList(dir.path(), "*.*").contains("noext"));
}

TEST_F(DirList, FolderGivenWithBackslashNameThroughJoinPath)
{
    QDir(dir.path()).mkdir("part");
    writeBytes(dir.filePath("part/one.txt"), "x");
    EXPECT_EQ(pf::dirList(pf::joinPath(dir.path(), "\\part\\"), "*.TXT"), QStringList{"one.txt"});
}

TEST(DirListMissing, MissingFolderGivesNothing)
{
    QTemporaryDir dir;
    EXPECT_TRUE(pf::dirList(dir.filePath("nowhere"), "*.txt").isEmpty());
}

}  // namespace
