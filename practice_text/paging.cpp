// Paging the practice text into the typing grid, 20 characters a page.

#include "practice_text/practice_text.h"

#include "platform/engine/datastore.h"
#include "platform/services/runtime.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"
#include "practice_text/characters.h"

namespace {

constexpr int CellsPerPage = 20;
constexpr int OpenCell = 10;
constexpr int ClosedCell = 0;

QString column(const char* prefix, int cell)
{
    return QLatin1String(prefix) + QString::number(cell);
}

}  // namespace

void PracticeText::wf_page(const QString& as_type)
{
    w.st_fjsm->SetText(QString(""));
    pf::DataWindow& grid = *w.dw_1;

    // A fresh row with the 20 target characters of the page from ll_pagenum;
    // ls_hz is left holding the target of cell 20 ("" on a short page).
    auto fillPage = [&](bool lockCells) {
        grid.Reset();
        grid.InsertRow(0);
        ls_stringnew = text_chars::mid(ls_string, ll_pagenum, CellsPerPage);
        for (int i = 1; i <= CellsPerPage; ++i) {
            w.grid.ls_hz = text_chars::at(ls_stringnew, i);
            grid.SetItem(1, column("as_chinese", i), w.grid.ls_hz);
            if (lockCells && i >= 2)
                grid.SetTabOrder(column("as_code", i), ClosedCell);
        }
    };

    // The page's first character as the hint character, with its own pinyin
    // and remark (empty for a character the code table lacks); an empty
    // text leaves the hint as it was.
    auto showHint = [&](const QString& character) {
        if (!character.isEmpty())
            w.hints.nameCharacter(character);
    };

    auto moveToFirstCell = [&] {
        grid.SetFocus();
        grid.SetColumn(QStringLiteral("as_code1"));
        w.grid.ls_colname = QStringLiteral("as_code1");
    };

    if (as_type == QLatin1String("first")) {
        fillPage(true);
        // Cell 1 is the one open cell, unless the text is empty: then there
        // is nothing to type and no cell is open.
        grid.SetTabOrder(QStringLiteral("as_code1"), ls_string.isEmpty() ? ClosedCell : OpenCell);
        moveToFirstCell();
        w.st_page->SetText(QStringLiteral("第") + QString::number(ll_pageno) + QStringLiteral("页/共") +
                           QString::number(ll_page) + QStringLiteral("页"));
        showHint(text_chars::at(ls_string, 1));
    } else if (as_type == QLatin1String("down")) {
        ll_pagenum += CellsPerPage;
        if (text_chars::length(ls_string) < ll_pagenum) {
            ll_pagenum -= CellsPerPage;
            pf::MessageBox(QStringLiteral("提示"), QStringLiteral("已经是最后一页了!"));
            return;
        }
        ++ll_pageno;
        // While the row is rebuilt the practice state still names the cell
        // the page was turned from; cell 1 is current before the focus moves.
        fillPage(false);
        w.grid.ll_colname = 1;
        moveToFirstCell();
        w.st_page->SetText(QStringLiteral("共") + QString::number(ll_page) + QStringLiteral("页 ") +
                           QStringLiteral("第") + QString::number(ll_pageno) + QStringLiteral("页"));
        showHint(text_chars::at(ls_string, ll_pagenum));
    } else if (as_type == QLatin1String("up")) {
        if (ll_pagenum <= 1) {
            pf::MessageBox(QStringLiteral("提示"), QStringLiteral("已经是第一页了!"));
            return;
        }
        // Turning back arrives at cell 1 of the earlier page like a turn
        // forward: the text position already names that page while the row
        // is rebuilt, so the focus events see its first character.
        --ll_pageno;
        ll_pagenum -= CellsPerPage;
        fillPage(false);
        w.grid.ll_colname = 1;
        moveToFirstCell();
        w.st_page->SetText(QStringLiteral("共") + QString::number(ll_page) + QStringLiteral("页 ") +
                           QStringLiteral("/第") + QString::number(ll_pageno) + QStringLiteral("页"));
        showHint(text_chars::at(ls_string, ll_pagenum));
    }
}

void PracticeText::pb_1_clicked()
{
    wf_page(QStringLiteral("up"));
}

void PracticeText::pb_2_clicked()
{
    wf_page(QStringLiteral("down"));
}

void PracticeText::resetPosition()
{
    ll_pagenum = 1;
    w.grid.ll_colname = 1;
    ll_pageno = 1;
    w.grid.ll_hznum = 0;
}

void PracticeText::showLoadedText(const QString& text)
{
    ls_string = text.isNull() ? QString("") : text;
    ll_flen = text_chars::length(ls_string);
    ll_page = (ll_flen + 19) / 20;  // pages of 20 characters, rounded up

    wf_page(QStringLiteral("first"));

    w.grid.ll_truenum = 0;
    ls_time = QStringLiteral("0");
    w.dw_2->Reset();
    w.dw_1->AcceptText();
}
