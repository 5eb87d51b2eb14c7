// The temporary file of an atomic write: one name form of one length for
// every file (a fixed mark, the digest of the file's name, a random part,
// ".tmp"), which no listing pattern of the program names; a write removes
// the leftovers of its own file in this form and in the earlier one, and
// the sweeps of a folder or of one file leave recent temporaries alone.

#include "platform/services/files.h"
#include "test_support.h"
#include "support/file_age.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace svc_test;

namespace {

#ifdef Q_OS_LINUX

QString digestOf(const QString& name)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

void age(const QString& path, int seconds)
{
    ASSERT_TRUE(test_support::ageFile(path, seconds)) << qPrintable(path);
}

class TemporaryNames : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The names of the files made in the folder while `write` runs, as the
    // kernel reports them.
    template <typename Write>
    QStringList namesMadeBy(Write write)
    {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE), 0);
        write();
        QStringList names;
        alignas(inotify_event) char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0)
                    names << QFile::decodeName(QByteArray(event->name));
                p += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(TemporaryNames, EveryWriteUsesOneFormOfOneLength)
{
    // 80 CJK characters: 240 bytes in UTF-8, 244 with ".txt", where the
    // limit of a name is 255 bytes.
    const QString longName = QString(80, QChar(0x6587)) + QStringLiteral(".txt");
    ASSERT_EQ(QFile::encodeName(longName).size(), 244);
    const QRegularExpression form(QStringLiteral("^\\.tarvik-([0-9a-f]{16})-[a-z0-9]{6}\\.tmp$"));

    for (const QString& name : {QStringLiteral("config.ini"), QStringLiteral("a.txt"), longName}) {
        SCOPED_TRACE(qPrintable(name));
        QStringList made;
        for (int time = 0; time < 2; ++time) {
            made += namesMadeBy([&] { ASSERT_TRUE(pf::writeTextFile(path(name), QStringLiteral("内容"))); });
        }
        made.removeAll(name);
        ASSERT_EQ(made.size(), 2) << qPrintable(made.join(' '));
        for (const QString& temporary : made) {
            const QRegularExpressionMatch match = form.match(temporary);
            ASSERT_TRUE(match.hasMatch()) << qPrintable(temporary);
            EXPECT_EQ(match.captured(1), digestOf(name));
            EXPECT_EQ(temporary.size(), 35);
            for (const char* pattern : {"*.txt", "*.TXT", "*.psr", "*.ini"})
                EXPECT_FALSE(QRegularExpression::fromWildcard(QString::fromLatin1(pattern), Qt::CaseInsensitive)
                                 .match(temporary)
                                 .hasMatch())
                    << pattern;
        }
        EXPECT_NE(made.at(0), made.at(1));
        EXPECT_EQ(pf::decodeText(readBytes(path(name))), QStringLiteral("内容"));
    }
    EXPECT_EQ(files(), QStringList({"a.txt", "config.ini", longName}));
}

TEST_F(TemporaryNames, AWriteRemovesItsOwnLeftoversInBothFormsAndNoOthers)
{
    writeBytes(path("config.ini"), "[Save]\r\nPart=1\r\n");
    const QString own = ".tarvik-" + digestOf("config.ini") + "-k3v9qz.tmp";
    const QString ownEarlier = "config.ini.tarvik-k3v9qz.tmp";
    const QString other = ".tarvik-" + digestOf("a.txt") + "-k3v9qz.tmp";
    const QStringList kept = {other, "a.txt.tarvik-k3v9qz.tmp", ".tarvik-" + digestOf("config.ini") + "-k3v9qz.tmp.old",
                              ".tarvik-" + digestOf("config.ini").toUpper() + "-k3v9qz.tmp"};
    for (const QString& name : kept + QStringList{own, ownEarlier}) {
        writeBytes(path(name), "half a write");
        age(path(name), 120);
    }
    // A write of the same file by another running copy, still going on.
    const QString ownRecent = ".tarvik-" + digestOf("config.ini") + "-r3c3nt.tmp";
    writeBytes(path(ownRecent), "half a write");
    age(path(ownRecent), 20);

    ASSERT_EQ(pf::SetProfileString(path("config.ini"), "Save", "Part", "2"), 1);

    QStringList expected = kept + QStringList{"config.ini", ownRecent};
    expected.sort();
    EXPECT_EQ(files(), expected);
}

TEST_F(TemporaryNames, SweepsLeaveTemporariesOfTheLastMinuteAlone)
{
    const QString configOld = ".tarvik-" + digestOf("config.ini") + "-aaaaaa.tmp";
    const QString configEarlierOld = "config.ini.tarvik-bbbbbb.tmp";
    const QString configRecent = ".tarvik-" + digestOf("config.ini") + "-cccccc.tmp";
    const QString articleOld = ".tarvik-" + digestOf("gone.txt") + "-dddddd.tmp";
    const QString articleEarlierOld = "gone.txt.tarvik-eeeeee.tmp";
    const QStringList lookAlikes = {"notes.tarvik-ffffff.tmp.txt", ".tarvik-0123-gggggg.tmp", "x.tarvik-short.tmp"};
    for (const QString& name : QStringList{configOld, configEarlierOld, articleOld, articleEarlierOld} + lookAlikes) {
        writeBytes(path(name), "half a write");
        age(path(name), 120);
    }
    writeBytes(path(configRecent), "a write of another copy, still running");
    age(path(configRecent), 20);

    pf::removeTemporariesOf(path("config.ini"));
    QStringList expected = QStringList{configRecent, articleOld, articleEarlierOld} + lookAlikes;
    expected.sort();
    EXPECT_EQ(files(), expected);

    pf::removeTemporariesIn(dir.path());
    expected = QStringList{configRecent} + lookAlikes;
    expected.sort();
    EXPECT_EQ(files(), expected);
}

#endif

}  // namespace
