#pragma once
// The practice window on the small data set with a text shown in the typing
// grid as a text load leaves it, and a little script language for the keys
// the learner presses: plain characters are typed, {Space}, {Enter}, {Back},
// {Tab}, {Esc} and {Comma} press those keys. The synthetic Enter of Space and
// of a candidate number is forwarded to the real keyboard queue, so it
// arrives as a key event after the sending handler has returned.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_text/characters.h"
#include "practice_text/objects.h"

#include <QStringList>

class TypingWindowTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
        provideWindowParts();
    }

    // What the open event provides and the typing needs: the code table, the
    // history list and the step table with the step list.
    void provideWindowParts()
    {
        if (w->dw_filter->store().Columns().isEmpty() || !w->ds_search)
            w->loadCodeTable();
        if (w->dw_2->DataObjectName() != QLatin1String("d_history"))
            w->dw_2->SetDataObject(d_history());
        if (w->dw_bz->RowCount() == 0) {
            pf::DataWindowObject steps;
            steps.name = QStringLiteral("d_bz");
            steps.columns = QStringList{"as_xh", "as_name", "as_bz", "as_sm"};
            w->dw_bz->SetDataObject(steps);
            w->dw_bz->ImportFile(folder.file("explain/explain.txt"), 2);
        }
        if (w->ddlb_1->TotalItems() == 0) {
            for (long row = 1; row <= w->dw_bz->RowCount(); ++row)
                w->ddlb_1->AddItem(w->dw_bz->GetItemString(row, u"as_name").value_or(QString()));
            w->ddlb_1->AddItem(QString());
        }
    }

    // The state a text load leaves, and the page starting at `pagePosition`
    // filled in as the page filler does (cell 1 open and current).
    void showText(const QString& text, long pagePosition = 1)
    {
        PracticeText& t = w->text;
        t.ls_string = text;
        t.ll_flen = text_chars::length(text);
        t.ll_page = (t.ll_flen + 19) / 20;
        t.ll_pagenum = pagePosition;
        t.ll_pageno = (pagePosition - 1) / 20 + 1;
        t.ls_time = QStringLiteral("0");
        w->grid.ll_colname = 1;
        w->grid.ll_hznum = 0;
        w->grid.ll_truenum = 0;
        w->dw_2->Reset();

        pf::DataWindow& grid = *w->dw_1;
        grid.Reset();
        grid.InsertRow(0);
        for (int k = 1; k <= 20; ++k)
            grid.SetItem(1, QStringLiteral("as_chinese%1").arg(k), text_chars::mid(text, pagePosition + k - 1, 1));
        for (int k = 2; k <= 20; ++k)
            grid.SetTabOrder(QStringLiteral("as_code%1").arg(k), 0);
        grid.SetTabOrder(QStringLiteral("as_code1"), 10);
        grid.SetFocus();
        grid.SetColumn(QStringLiteral("as_code1"));
        w->grid.ls_colname = QStringLiteral("as_code1");
        w->grid.ls_hz = grid.GetItemString(1, u"as_chinese20").value_or(QString());
        processEvents();
    }

    // Runs a key script (see above), letting posted events arrive after
    // every key.
    void play(const QString& script)
    {
        int i = 0;
        while (i < script.size()) {
            if (script.at(i) == QLatin1Char('{')) {
                const int end = script.indexOf(QLatin1Char('}'), i);
                const QString name = script.mid(i + 1, end - i - 1);
                i = end + 1;
                if (name == QLatin1String("Space"))
                    pressKey(Qt::Key_Space);
                else if (name == QLatin1String("Enter"))
                    pressKey(Qt::Key_Return);
                else if (name == QLatin1String("Back"))
                    pressKey(Qt::Key_Backspace);
                else if (name == QLatin1String("Tab"))
                    pressKey(Qt::Key_Tab);
                else if (name == QLatin1String("Esc"))
                    pressKey(Qt::Key_Escape);
                else if (name == QLatin1String("Comma"))
                    pressKey(Qt::Key_Comma);
                else
                    ADD_FAILURE() << "unknown key " << qPrintable(name);
            } else {
                typeKeys(script.mid(i, 1));
                ++i;
            }
        }
        processEvents();
    }

    QString smallFieldColour(int n) const { return colour("as_hz", n); }
};
