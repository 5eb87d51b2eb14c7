#pragma once
// The two grids that only show rows, each in its real window with more rows
// than fit: the explanation list `dw_sm` of the practice window (the small
// data set with twenty topics) and the lookup's list `dw_1` (the lookup
// alone, as "-s" starts it, over forty codes that begin with "a"). Keys go to
// the active window and clicks to the point of the window, as the window
// system sends them.

#include "support/practice_fixture.h"
#include "support/window_mouse.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <set>

namespace grid_support {

// Lets the posted events arrive.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

inline void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_TRUE(window->isActiveWindow());
}

inline QScrollBar* scrollBarOf(const pf::DataWindow* grid) { return grid->findChild<QScrollBar*>(); }

// The rows of a grid that are selected (highlighted).
inline std::set<long> selectedRows(const pf::DataWindow* grid)
{
    std::set<long> out;
    for (long r = 1; r <= grid->RowCount(); ++r)
        if (grid->IsSelected(r))
            out.insert(r);
    return out;
}

// A key pressed and released in the active window, as the keyboard sends
// it: to the control that has the focus.
inline void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* window = QApplication::activeWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(qtKey), modifiers);
    settle();
}

// A left click on the middle of a widget, through its window.
inline void clickOn(QWidget* widget)
{
    window_mouse::click(widget, widget->rect().center());
    settle();
}

// A grid the learner types in, as the typing grid is made: one entry
// column, `rows` rows, a vertical scroll bar and a place in the tab order.
inline pf::DataWindow* entryGrid(QWidget* parent, int rows)
{
    pf::DwColumn entry;
    entry.name = QStringLiteral("as_code1");
    entry.x = 20;
    entry.y = 4;
    entry.width = 400;
    entry.height = 72;
    entry.tabOrder = 10;
    pf::DataWindowObject object;
    object.name = QStringLiteral("d_entries");
    object.columns = {QStringLiteral("as_code1")};
    object.detailHeight = 80;
    object.objects.emplace_back(entry);
    pf::ControlDesign spec;
    spec.name = QStringLiteral("dw_entries");
    spec.kind = pf::ControlKind::DataWindow;
    spec.x = 20;
    spec.y = 20;
    spec.width = 900;
    spec.height = 600;
    spec.tabOrder = 10;
    spec.vScroll = true;
    auto* grid = new pf::DataWindow(spec, parent);
    grid->SetDataObject(object);
    for (int r = 0; r < rows; ++r)
        grid->InsertRow(0);
    return grid;
}

}  // namespace grid_support

class GridWindowsTest : public PracticeWindowTest {
protected:
    static constexpr int Topics = 20;
    static constexpr int CodesOfA = 40;

    // The practice window over the small data set with twenty topics,
    // active, the typing grid holding the focus as the open event leaves it.
    void startPractice()
    {
        folder.writeSmallData();
        QString topics = QStringLiteral("序号\t标题\t说明\r\n");
        for (int n = 1; n <= Topics; ++n)
            topics += QStringLiteral("%1\t标题%1\t说明%1\r\n").arg(n);
        folder.writeUtf8(QStringLiteral("explain/sm.txt"), topics);
        start();
        ASSERT_NE(w, nullptr);
        grid_support::activate(w);
        ASSERT_EQ(w->dw_sm->RowCount(), Topics);
        ASSERT_LT(w->dw_sm->LastRowOnPage(), Topics) << "every topic fits";
    }

    // The lookup alone: forty base-edition codes that begin with "a" (none
    // holds a v), and one of 中.
    void startLookup()
    {
        const QString letters = QStringLiteral("bcdefghijklmnopqrstuwxyz");
        QString table = QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\n");
        for (int i = 0; i < CodesOfA; ++i) {
            QString code = QStringLiteral("a") + letters.at(i % letters.size());
            if (i >= letters.size())
                code += letters.at(i / letters.size());
            table += QStringLiteral("%1\t%2\t1\t\t%1\tpy\n").arg(QChar(0x4E00 + i)).arg(code);
        }
        table += QStringLiteral("中\tej\t1\t\t中\tzhong1\n");
        folder.writeUtf8(QStringLiteral("searchf3.psr"), table);
        start(QStringLiteral("-s"));
        seek = app->lookupWindow();
        ASSERT_NE(seek, nullptr);
        grid_support::activate(seek);
        ASSERT_TRUE(seek->sle_hz->hasFocus());
    }

    // The rows in view of the lookup, each as character followed by code.
    QStringList lookupRows() const
    {
        QStringList out;
        for (long r = 1; r <= seek->dw_1->RowCount(); ++r)
            out << seek->dw_1->GetItemString(r, u"hz").value_or("<null>") +
                       seek->dw_1->GetItemString(r, u"enter3").value_or("<null>");
        return out;
    }

    QPointer<w_seek> seek;
};
