// Writing a file in one step: what an earlier killed write of the same file
// left beside it a while ago is removed by the next write, nothing else is; the file
// keeps its permissions, and a link keeps naming the written file.

#include "platform/services/files.h"
#include "test_support.h"
#include "support/file_age.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace svc_test;

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir dir;
};

TEST_F(AtomicWrite, TheNextWriteRemovesWhatAKilledWriteOfTheSameFileLeft)
{
    writeBytes(path("config.ini"), "[Save]\r\nPart=1\r\n");
    // What a write killed before its rename leaves, for this file and another.
    writeBytes(path("config.ini.tarvik-k3v9qz.tmp"), "[Save]\r\nPa");
    writeBytes(path("a.txt.tarvik-k3v9qz.tmp"), "half an article");
    // Killed two minutes ago: a temporary of the last minute may be a write of
    // another running copy, which a write leaves alone.
    for (const char* name : {"config.ini.tarvik-k3v9qz.tmp", "a.txt.tarvik-k3v9qz.tmp"})
        ASSERT_TRUE(test_support::ageFile(path(QString::fromLatin1(name)), 120));
    // Files of the user that only look alike.
    const QStringList kept = {"config.ini.bak", "config.ini.tarvik-notes.tmp.txt", "config.ini.tarvik-k3v9qz.tmp.old",
                              "myconfig.ini.tarvik-k3v9qz.tmp"};
    for (const QString& name : kept)
        writeBytes(path(name), "mine");

    ASSERT_EQ(pf::SetProfileString(path("config.ini"), "Save", "Part", "2"), 1);

    EXPECT_EQ(readBytes(path("config.ini")), QByteArray("[Save]\r\nPart=2\r\n"));
    QStringList expected = kept;
    expected << "a.txt.tarvik-k3v9qz.tmp" << "config.ini";
    expected.sort();
    EXPECT_EQ(files(), expected);

    ASSERT_TRUE(pf::writeTextFile(path("a.txt"), QStringLiteral("whole")));
    expected.removeAll("a.txt.tarvik-k3v9qz.tmp");
    expected << "a.txt";
    expected.sort();
    EXPECT_EQ(files(), expected);
}

#ifndef Q_OS_WIN
TEST_F(AtomicWrite, KeepsThePermissionsAndFollowsALink)
{
    writeBytes(path("real.ini"), "old");
    const QFileDevice::Permissions mine = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path("real.ini"), mine));
    ASSERT_TRUE(QFile::link(path("real.ini"), path("link.ini")));

    ASSERT_TRUE(pf::writeFileAtomically(path("link.ini"), "new"));

    EXPECT_TRUE(QFileInfo(path("link.ini")).isSymLink());
    EXPECT_EQ(readBytes(path("real.ini")), QByteArray("new"));
    // Owner, group and others (not the "user" bits, which mirror the owner's).
    const QFileDevice::Permissions classes = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFileInfo(path("real.ini")).permissions() & classes, mine);
    EXPECT_EQ(files(), (QStringList{"link.ini", "real.ini"}));
}
#endif

}  // namespace
