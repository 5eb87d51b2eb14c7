// The one open routine of every read: only a regular file is read, a link
// to one followed; a FIFO, a device or a folder reads as missing and the
// open never waits for a writer.

#include "platform/services/files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace svc_test;

namespace {

#ifdef Q_OS_LINUX

class RegularFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(RegularFiles, OnlyARegularFileIsRead)
{
    writeBytes(path("real.txt"), "\xd6\xd0\xce\xc4");
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.txt")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(path("fifo.txt"), path("link-to-fifo.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));

    EXPECT_EQ(pf::readTextFile(path("real.txt")), std::optional<QString>(QStringLiteral("中文")));
    EXPECT_EQ(pf::readTextFile(path("link.txt")), std::optional<QString>(QStringLiteral("中文")));
    EXPECT_EQ(pf::readFileBytes(path("link.txt")), std::optional<QByteArray>(QByteArray("\xd6\xd0\xce\xc4")));
    for (const QString& missing : {path("fifo.txt"), path("link-to-fifo.txt"), path("folder.txt"),
                                   QStringLiteral("/dev/null"), path("none.txt")}) {
        EXPECT_EQ(pf::readTextFile(missing), std::nullopt) << qPrintable(missing);
        EXPECT_EQ(pf::readFileBytes(missing), std::nullopt) << qPrintable(missing);
        QFile file;
        EXPECT_FALSE(pf::openRegularFile(file, missing)) << qPrintable(missing);
        EXPECT_FALSE(file.isOpen());
    }
    // A FIFO where settings are read gives the defaults.
    EXPECT_EQ(pf::ProfileString(path("fifo.txt"), "Save", "Part", "none"), QStringLiteral("none"));
    EXPECT_EQ(pf::SetProfileString(path("fifo.txt"), "Save", "Part", "2"), -1);
}

#endif

}  // namespace
