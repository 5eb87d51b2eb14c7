#pragma once
// The practice window and its tools on real files: the article manager
// driven as the learner drives it, the entries of the lists, and files
// planted as other programs, other users or killed writes leave them
// (temporaries of atomic writes with an old modification time, files that
// the current user cannot write).

#include "support/file_age.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "tools/w_word.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files_test {

// The temporary file of an atomic write of `fileName` as the program names
// it: a fixed mark, the digest of the name, a random part, ".tmp".
inline QString temporaryOf(const QString& fileName, const char* random = "k3v9qz")
{
    const QByteArray digest = QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral(".tarvik-") + QString::fromLatin1(digest.left(16)) + QLatin1Char('-') +
           QLatin1String(random) + QStringLiteral(".tmp");
}

// The same in the form of earlier versions: "<name>.tarvik-<random>.tmp".
inline QString earlierTemporaryOf(const QString& fileName, const char* random = "k3v9qz")
{
    return fileName + QStringLiteral(".tarvik-") + QLatin1String(random) + QStringLiteral(".tmp");
}

// Sets the file's modification time this many seconds back.
inline bool age(const QString& path, int seconds) { return test_support::ageFile(path, seconds); }

#ifndef Q_OS_WIN

// Sets or clears the immutable attribute of a file (chattr +i): its owner
// write permission stays, yet nobody, root included, can write, rename or
// remove it. False when the file system or the privileges do not allow it.
inline bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
#endif

class FilesWindowTest : public PracticeWindowTest {
protected:
    FilesWindowTest() = default;
    explicit FilesWindowTest(const QString& folderTemplate) : PracticeWindowTest(folderTemplate) {}
    ~FilesWindowTest() override
    {
        delete words.data();
#ifndef Q_OS_WIN
        for (const QString& path : immutable_)
            setImmutable(path, false);
#endif
    }

    // The article manager, shown without its modal loop so the test can
    // drive it.
    w_word* openWords()
    {
        words = new w_word(*app);
        words->show();
        processEvents();
        return words;
    }

    // Closes the article manager as the learner does.
    void closeWords()
    {
        if (words)
            words->close();
        processEvents();
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 1; i <= words->lb_list->TotalItems(); ++i)
            out << words->lb_list->Text(i);
        return out;
    }

    static QStringList entries(const pf::DropDownList* list)
    {
        QStringList out;
        for (int i = 1; i <= list->TotalItems(); ++i)
            out << list->Text(i);
        return out;
    }

    // A click on the article manager's list entry of this name.
    void clickArticle(const QString& name)
    {
        QListWidget* list = words->lb_list;
        const int position = words->lb_list->FindItem(name, 0);
        ASSERT_GT(position, 0) << qPrintable(name);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(position - 1)).center());
        processEvents();
    }

    // The names in a folder of the program folder, hidden ones included.
    QStringList filesIn(const QString& relative) const
    {
        return QDir(folder.file(relative)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

#ifndef Q_OS_WIN
    // Writes a file and sets its modification time this many seconds back.
    void plant(const QString& relative, int secondsAgo, const QByteArray& bytes = "half a write")
    {
        folder.writeBytes(relative, bytes);
        ASSERT_TRUE(age(folder.file(relative), secondsAgo)) << qPrintable(relative);
    }

    // Makes a file of the program folder immutable for the rest of the test;
    // false when this system does not allow it.
    bool makeImmutable(const QString& relative)
    {
        const QString path = folder.file(relative);
        if (!setImmutable(path, true))
            return false;
        immutable_ << path;
        return true;
    }
#endif

    QPointer<w_word> words;

private:
    QStringList immutable_;
};

}  // namespace files_test
