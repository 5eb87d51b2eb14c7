// Only regular files are read: a FIFO in place of the settings file, a step
// text, the key characters, the explanation lists, the code table, an
// article or the window's icon reads as missing and the start never waits on it; a link to a
// regular file is still followed.
//
// A watchdog keeps a regression from hanging the suite: when the start has
// not come back after a few seconds, it opens every FIFO for writing and
// closes it again, which lets a reader blocked on it go on (reading nothing),
// and the test fails.

#include "gui/files_support.h"

#include "platform/services/files.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_word.h"

#include <QFile>

#ifndef Q_OS_WIN

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using files_test::FilesWindowTest;

class Watchdog {
public:
    explicit Watchdog(QStringList fifos) : fifos_(std::move(fifos))
    {
        thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() { stop(); }

    // Ends the watch; true when it had to free a blocked reader.
    bool stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return fired_;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; }))
            return;
        fired_ = true;
        while (!done_) {
            for (const QString& fifo : fifos_) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    QStringList fifos_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
};

class FifoFilesTest : public FilesWindowTest {
protected:
    void makeFifo(const QString& relative)
    {
        folder.remove(relative);
        QDir().mkpath(QFileInfo(folder.file(relative)).absolutePath());
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(relative)).constData(), 0644), 0) << qPrintable(relative);
        fifos_ << folder.file(relative);
    }

    // Starts the program with the watchdog on; false when it had to free
    // the start.
    bool startWithoutBlocking()
    {
        Watchdog watchdog(fifos_);
        start();
        return !watchdog.stop();
    }

    bool closeWithoutBlocking()
    {
        Watchdog watchdog(fifos_);
        closeWindow();
        return !watchdog.stop();
    }

    QStringList fifos_;
};

TEST_F(FifoFilesTest, FifosInPlaceOfTheProgramsFilesReadAsMissing)
{
    folder.writeSmallData();
    for (const char* name : {"config.ini", "step/st1.txt", "step/Keytips.txt", "explain/sm.txt", "part/管道.txt", "assets/logo.ico"})
        makeFifo(QString::fromUtf8(name));
    // A link to a regular file elsewhere is still followed.
    folder.writeGb("elsewhere/st2.txt", "木林森");
    folder.remove("step/st2.txt");
    ASSERT_TRUE(QFile::link(folder.file("elsewhere/st2.txt"), folder.file("step/st2.txt")));

    ASSERT_TRUE(startWithoutBlocking()) << "the start waited on a FIFO";
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->text.ls_word.size(), 7);
    EXPECT_EQ(w->text.ls_word.at(0), QString());
    EXPECT_EQ(w->text.ls_word.at(1), QStringLiteral("木林森"));
    EXPECT_EQ(w->text.key_tips, QString());
    EXPECT_EQ(w->dw_sm->RowCount(), 0);
    EXPECT_EQ(entries(w->ddlb_3), QStringList({"", "施氏短文.txt"}));

    // The article manager lists no FIFO either.
    openWords();
    EXPECT_EQ(listed(), QStringList({"施氏短文.txt"}));
    closeWords();

    EXPECT_TRUE(closeWithoutBlocking()) << "the close waited on a FIFO";
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder.file("config.ini")).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the settings FIFO was replaced";
}

TEST_F(FifoFilesTest, AFifoInPlaceOfTheCodeTableOrTheSavedArticleReadsAsMissing)
{
    folder.writeSmallData();
    makeFifo("searchf3.psr");
    folder.writeGb("config.ini", "[Save]\r\nEnabled=true\r\nPart=2\r\nEssay=管道.txt\r\n");
    makeFifo("part/管道.txt");

    ASSERT_TRUE(startWithoutBlocking()) << "the start waited on a FIFO";
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_1->Text(), QStringLiteral("第二步 木字"));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
}

TEST_F(FifoFilesTest, PicturesAndTheIconStillComeFromRegularFiles)
{
    folder.copyBundledData();
    ASSERT_TRUE(startWithoutBlocking());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->windowIcon().availableSizes().isEmpty());
    EXPECT_TRUE(w->p_qr->HasPicture());
}

}  // namespace

#endif
