#include "support/practice_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

// Encodes with Qt directly rather than pf::encodeAnsi, so the test data doesn't depend on the code
// being tested.
QByteArray gb(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Counts exact matches only, so the blended pixels at the edges of smoothed text are left out.
// rgb() drops the alpha, and a null image gives 0.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
    return count;
}

ProgramFolder::ProgramFolder()
{
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and doesn't
    // compile in a constructor.
    EXPECT_TRUE(dir_.isValid());
}

ProgramFolder::ProgramFolder(const QString& nameTemplate) : dir_(QDir::tempPath() + QLatin1Char('/') + nameTemplate)
{
    EXPECT_TRUE(dir_.isValid()) << qPrintable(nameTemplate);
}

QString ProgramFolder::file(const QString& relative) const
{
    return dir_.filePath(relative);
}

void ProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes)
{
    const QString target = file(relative);
    // Creates the missing parent folders, so callers can write "step/st1.txt" into an empty
    // folder.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    // A failure here leaves only this function; the caller goes on unless it checks for it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(target);
    f.write(bytes);
}

void ProgramFolder::writeGb(const QString& relative, const QString& text)
{
    writeBytes(relative, gb(text));
}

void ProgramFolder::writeUtf8(const QString& relative, const QString& text)
{
    writeBytes(relative, text.toUtf8());
}

// A missing file and an empty one both give an empty array; exists() tells them apart.
QByteArray ProgramFolder::readBytes(const QString& relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool ProgramFolder::exists(const QString& relative) const
{
    return QFileInfo::exists(file(relative));
}

// A folder goes with everything in it. A path that doesn't exist is passed to QFile::remove, whose
// failure is ignored.
void ProgramFolder::remove(const QString& relative)
{
    QFileInfo info(file(relative));
    if (info.isDir())
        QDir(info.absoluteFilePath()).removeRecursively();
    else
        QFile::remove(info.absoluteFilePath());
}

void ProgramFolder::copyBundledData()
{
    const QString source = QStringLiteral(ZERAK_SOURCE_DIR "/data");
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = QDir(source).relativeFilePath(from);
        QFile in(from);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        writeBytes(relative, in.readAll());
    }
    // The loop copies files only, so a folder without files would not appear in the copy; this one
    // is made explicitly.
    QDir(path()).mkpath(QStringLiteral("history"));
}

// The code table and the explanations are stored as UTF-8 and the step and article texts as
// GB18030, so both encodings get read. 中 has two rows on purpose of the lookup data, with the
// codes ej and e and the flags 1 and 2.
void ProgramFolder::writeSmallData()
{
    // Code table: heading, then hz enter3 flag bz hzfj tmp_py.
    const QStringList rows = {
        "hz\tenter3\tflag\tbz\thzfj\ttmp_py",
        "一\ta\t1\t/1横\t一\tyi1",
        "二\tab\t1\t\t二\ter4",
        "三\tabc\t1\t\t三\tsan1",
        "十\tb\t1\t/1横竖\t十\tshi2",
        "干\tb\t1\t\t十,一\tgan4",
        "木\tc\t1\t/1\t木\tmu4",
        "林\tcc\t1\t/1双木\t木,木\tlin2",
        "森\tccc\t1\t\t木,木;木\tsen1",
        "人\td\t1\t\t人\tren2",
        "从\tdd\t1\t/2两人\t人,人\tcong2",
        "众\tddd\t1\t\t人,人:人\tzhong4",
        "口\te\t1\t\t口\tkou3",
        "中\tej\t1\t/1\t口,丨\tzhong1",
        "中\te\t2\t\t口\tzhong1",
        "日\tf\t1\t\t日\tri4",
        "月\tg\t1\t\t月\tyue4",
        "明\tfg\t1\t/1日月\t日,月\tming2",
        "好\thi\t1\t/1\t女,子\thao3",
        "女\th\t1\t\t女\tnv3",
        "子\ti\t1\t\t子\tzi3",
        "文\tk\t1\t\t文\twen2",
    };
    writeUtf8("searchf3.psr", rows.join('\n') + '\n');

    writeUtf8("explain/explain.txt",
              "序号\t步骤\t步骤说明\t拆字说明\r\n"
              "1\t第一步 笔画\t练习横竖\t1\r\n"
              "2\t第二步 木字\t木字组合\t2\r\n"
              "3\t第三步 人字\t人字组合\t3\r\n"
              "4\t第四步 日月\t日月组合\t4\r\n"
              "5\t第五步 女子\t女子组合\t5\r\n"
              "6\t第六步 复习\t复习前面的字\t6\r\n");
    // The doubled backslash puts the two characters \n into the file, not a line break, so each
    // record stays on one line.
    writeUtf8("explain/sm.txt",
              "序号\t标题\t说明\r\n"
              "1\t基本笔画说明\t横竖撇点\\n四种笔画\r\n"
              "2\t笔画组合说明\t两个木\\n是林\r\n"
              "3\t偏旁编码说明\t人字\r\n"
              "4\t一些变形字\t日月\r\n"
              "5\t特殊偏旁\t女子\r\n"
              "6\t常用字\t看图\r\n"
              "7\t其他\t其他说明\r\n");
    writeGb("step/st1.txt", "一二三十");
    writeGb("step/st2.txt", "木林\r\n森");
    writeGb("step/st3.txt", "人从众");
    writeGb("step/st4.txt", "口日月明");
    writeGb("step/st5.txt", "好女子");
    writeGb("step/st6.txt", "中文");
    writeGb("step/st7.txt", "一");
    writeGb("step/Keytips.txt", "林\r\n明");
    writeGb("part/施氏短文.txt", "中文一二\r\n三");
    QDir(path()).mkpath(QStringLiteral("history"));
}

PracticeWindowTest::PracticeWindowTest()
{
    // The current directory belongs to the whole process, so it is noted before start() changes
    // it.
    previousDir_ = QDir::currentPath();
}

PracticeWindowTest::PracticeWindowTest(const QString& folderTemplate) : folder(folderTemplate)
{
    previousDir_ = QDir::currentPath();
}

PracticeWindowTest::~PracticeWindowTest()
{
    // The application goes first, while its folder is still current. The directory is then
    // restored before the temporary folder is deleted, since some systems refuse to delete the
    // current one.
    app.reset();
    QDir::setCurrent(previousDir_);
}

void PracticeWindowTest::start(const QString& commandline)
{
    // Has to come before the application is created, so that relative paths resolve in the test's
    // folder from the beginning.
    QDir::setCurrent(folder.path());
    app = std::make_unique<zerak>();
    app->open(commandline);
    w = app->practiceWindow();
    processEvents();
}

void PracticeWindowTest::startOnSmallData()
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
}

void PracticeWindowTest::closeWindow()
{
    if (w)
        w->close();
    processEvents();
    // Closing may destroy the window, so the pointer is dropped. A second call does nothing, but
    // helpers that use w need another start() first.
    w = nullptr;
}

void PracticeWindowTest::processEvents()
{
    // Handling one event can post others, hence several passes; the fixed number keeps events that
    // repost themselves from looping forever.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Keys go to the focused widget as for a real user, and to dw_1 when nothing has the focus.
static QWidget* keyTarget(w_zerak* w)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        return focus;
    return w->dw_1;
}

void PracticeWindowTest::typeKeys(const QString& ascii)
{
    for (QChar ch : ascii) {
        // The target is looked up again for each character because a key may move the focus.
        QTest::keyClick(keyTarget(w), ch.toLatin1());
        processEvents();
    }
}

void PracticeWindowTest::pressKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyTarget(w), static_cast<Qt::Key>(qtKey), modifiers);
    processEvents();
}

// Delivers the whole text in one commit, as an input method does for a phrase; typeText commits
// character by character.
void PracticeWindowTest::commitInputMethod(const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(keyTarget(w), &event);
    processEvents();
}

pf::FakeTimer* PracticeWindowTest::timer() const
{
    return fake.timers->forOwner(w);
}


// Picks an entry with real keys, so the list reacts as it does to a user. Positions count from 1.
// Going from 2 to 5 presses Down three times, from 5 to 2 Up three times, and for the current
// entry only Return is sent.
void PracticeWindowTest::choose(pf::DropDownList* list, int position)
{
    QTest::mouseClick(list, Qt::LeftButton);
    processEvents();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << qPrintable(list->objectName()) << " did not open";
    const int from = list->SelectedIndex();
    for (int i = from; i < position; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    for (int i = position; i < from; ++i)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    processEvents();
}

// Gives the position of the first match counted from 1, so 0 is free to mean not found.
int PracticeWindowTest::entryOf(const pf::DropDownList* list, const QString& text) const
{
    for (int i = 1; i <= list->TotalItems(); ++i)
        if (list->Text(i) == text)
            return i;
    return 0;
}

void PracticeWindowTest::loadStep(int position)
{
    choose(w->ddlb_1, position);
}

void PracticeWindowTest::loadArticle(const QString& name)
{
    const int position = entryOf(w->ddlb_3, name);
    // Without this stop, position 0 would press Up as far as the list goes and then choose
    // whatever is highlighted.
    ASSERT_GT(position, 0) << "no article " << qPrintable(name);
    choose(w->ddlb_3, position);
}

// An empty text stands for the step list showing nothing, which is brought about by choosing an
// article in the other list. The closing ASSERT confirms either route.
void PracticeWindowTest::showInStepList(const QString& text)
{
    if (text.isEmpty()) {
        ASSERT_GE(w->ddlb_3->TotalItems(), 2) << "no article";
        choose(w->ddlb_3, 2);
    } else {
        const int position = entryOf(w->ddlb_1, text);
        ASSERT_GT(position, 0) << "no step " << qPrintable(text);
        loadStep(position);
    }
    ASSERT_EQ(w->ddlb_1->Text(), text);
}

void PracticeWindowTest::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    processEvents();
}

void PracticeWindowTest::doubleClick(QWidget* widget)
{
    QTest::mouseDClick(widget, Qt::LeftButton);
    processEvents();
}

void PracticeWindowTest::typeInto(QWidget* edit, const QString& text)
{
    // A widget can hold the keyboard focus only in the active window, so the window is activated
    // before the click.
    if (!edit->window()->isActiveWindow()) {
        edit->window()->activateWindow();
        processEvents();
    }
    click(edit);
    ASSERT_TRUE(edit->hasFocus()) << qPrintable(edit->objectName()) << " took no focus";
    // Selects and deletes the old content, so the text replaces it instead of being added.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Sends everything to the given target, wherever the focus goes. For "a中\n" that is a key click
// for a, an input-method commit for 中 and the Return key.
void PracticeWindowTest::typeText(QWidget* target, const QString& text)
{
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QCoreApplication::sendEvent(target, &event);
        }
    }
    processEvents();
}

void PracticeWindowTest::setChecked(pf::CheckBox* box, bool on)
{
    // A click toggles, so clicking a box already in the wanted state would undo it.
    if (box->Checked() == on)
        return;
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    // Clicks the indicator itself: the widget may be much wider than its mark and text, and a
    // click in the blank part doesn't toggle it.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    processEvents();
    ASSERT_EQ(box->Checked(), on) << qPrintable(box->objectName()) << " did not toggle";
}

// The clock starts with the first key, so this really types an "a" into the practice cell, which
// later checks have to allow for.
void PracticeWindowTest::startClock()
{
    ASSERT_EQ(w->text.ls_time, QStringLiteral("0")) << "no text loaded and not started";
    typeKeys(QStringLiteral("a"));
    ASSERT_TRUE(w->timerRunning());
}

int PracticeWindowTest::runClock(int seconds)
{
    int fired = 0;
    for (int i = 0; i < seconds; ++i) {
        // The clock moves before the tick, so the timer's handler already sees the new second. The
        // timer is looked up each time because a tick may end it; seconds without a tick that
        // fires aren't counted.
        fake.clock->advance(1);
        if (timer() && timer()->tick())
            ++fired;
    }
    processEvents();
    return fired;
}

// Keeps the window's own record of the current cell and the DataWindow's column in step: for cell
// 7 both become as_code7. The tab order is set before SetColumn because a DataWindow column with
// tab order 0 can't be entered.
void PracticeWindowTest::moveTo(long cell)
{
    w->grid.ll_colname = cell;
    w->grid.ls_colname = QStringLiteral("as_code") + QString::number(cell);
    w->dw_1->SetTabOrder(w->grid.ls_colname, 10);
    w->dw_1->SetColumn(w->grid.ls_colname);
    w->dw_1->SetFocus();
    processEvents();
}

QString PracticeWindowTest::cell(const QString& column) const
{
    // Reads row 1. A null shows as "<null>", so a check can tell it from an empty string.
    return w->dw_1->GetItemString(1, column).value_or(QStringLiteral("<null>"));
}

QString PracticeWindowTest::cell(const char* prefix, long n) const
{
    return cell(QLatin1String(prefix) + QString::number(n));
}

QString PracticeWindowTest::colour(int n) const
{
    return colour("as_code", n);
}

QString PracticeWindowTest::colour(const char* prefix, long n) const
{
    // Asks for a property by name, such as "as_code3.Color", and returns the answer as text, so
    // colours are compared as strings.
    return w->dw_1->Describe(QLatin1String(prefix) + QString::number(n) + QStringLiteral(".Color"));
}

// Lists the texts of the recorded boxes with exactly this title, in the order they were requested;
// an empty list means there was none.
QStringList PracticeWindowTest::boxes(const QString& title) const
{
    QStringList texts;
    for (const auto& record : fake.messages->requests)
        if (record.request.title == title)
            texts << record.request.text;
    return texts;
}
