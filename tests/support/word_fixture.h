#pragma once
// The article manager over the practice window's program folder, driven as
// the learner drives it: clicks on its list and buttons, keys into its
// boxes, an input-method commit for text that is not ASCII, a paste for a
// control character.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "tools/w_word.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <utility>
#include <vector>

class WordWindowTest : public PracticeWindowTest {
protected:
    ~WordWindowTest() override { delete words.data(); }

    // The practice window over the small data set, with exactly these
    // article files (name, bytes as they are) in the folder part.
    void startWithFiles(const std::vector<std::pair<QString, QByteArray>>& articles)
    {
        folder.writeSmallData();
        folder.remove("part");
        QDir(folder.path()).mkpath("part");
        for (const auto& [name, bytes] : articles)
            folder.writeBytes("part/" + name, bytes);
        start();
        ASSERT_NE(w, nullptr);
    }

    // The article manager, shown without its modal loop so the test can
    // drive it; a second call closes the first one as the learner would.
    w_word* openWords()
    {
        if (words)
            words->close();
        delete words.data();
        words = new w_word(*app);
        words->show();
        processEvents();
        return words;
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 1; i <= words->lb_list->TotalItems(); ++i)
            out << words->lb_list->Text(i);
        return out;
    }

    QStringList partFiles() const
    {
        return QDir(folder.file("part")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The lines the text box shows.
    QStringList shownLines() const { return words->mle_input->toPlainText().split(QLatin1Char('\n')); }

    // A click on the entry at `position` (from 1) of the article list.
    void clickItem(int position)
    {
        QListWidget* list = words->lb_list;
        ASSERT_LE(position, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(position - 1)).center());
        processEvents();
    }

    // A click on the entry of this name.
    void clickItem(const QString& name)
    {
        const int position = int(listed().indexOf(name)) + 1;
        ASSERT_GT(position, 0) << "no article " << qPrintable(name);
        clickItem(position);
    }

    // Text entered at the end of a box: a click into the box, the cursor to
    // the end, then the text (see keys()).
    void enter(QWidget* box, const QString& text)
    {
        click(box);
        toTheEnd(box);
        keys(text);
    }

    // The box's text replaced: a click into it, all selected and erased,
    // then the new text.
    void replace(QWidget* box, const QString& text)
    {
        click(box);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Backspace);
        keys(text);
    }

    void toTheEnd(QWidget* box)
    {
        const bool multiLine = qobject_cast<QPlainTextEdit*>(box) != nullptr;
        pressKey(Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
    }

    // Text as the learner enters it into the focused box: ASCII keys (Enter
    // for a line break of the text box, which a CR LF pair is too), an
    // input-method commit for other text, a paste for a control character.
    // A commit brings no key release; the learner's next key (End, which
    // moves nothing here) brings one.
    void keys(const QString& text)
    {
        const bool multiLine = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr;
        QString composed;
        auto commit = [&] {
            if (composed.isEmpty())
                return;
            commitInputMethod(composed);
            composed.clear();
            pressKey(Qt::Key_End);
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            if ((multiLine && ch == QLatin1Char('\n')) || (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)) {
                commit();
                if (ch == QLatin1Char('\n'))
                    pressKey(Qt::Key_Return);
                else
                    typeKeys(QString(ch));
            } else if (ch.category() == QChar::Other_Control) {
                commit();
                QGuiApplication::clipboard()->setText(QString(ch));
                pressKey(Qt::Key_V, Qt::ControlModifier);
            } else {
                composed += ch;
            }
        }
        commit();
    }

    // Keys into the focused box: '^' Ctrl+Home, '$' Ctrl+End, '~' Right,
    // '|' Down, '<' Backspace, '>' Delete, '\n' Enter; other characters
    // typed.
    void script(const char* keys)
    {
        for (const char* k = keys; *k; ++k) {
            switch (*k) {
            case '^': pressKey(Qt::Key_Home, Qt::ControlModifier); break;
            case '$': pressKey(Qt::Key_End, Qt::ControlModifier); break;
            case '~': pressKey(Qt::Key_Right); break;
            case '|': pressKey(Qt::Key_Down); break;
            case '<': pressKey(Qt::Key_Backspace); break;
            case '>': pressKey(Qt::Key_Delete); break;
            case '\n': pressKey(Qt::Key_Return); break;
            default: typeKeys(QString(QLatin1Char(*k)));
            }
        }
    }

    QPointer<w_word> words;
};
