#pragma once
// The practice text of the practice window: the step table, step texts and
// key-characters text, the explanation list, loading a step or an article,
// paging the text into the typing grid, the end of a text and the step
// sequence, the one-second statistics and the history record.

#include <QByteArray>
#include <QString>
#include <QStringList>

class w_zerak;

class PracticeText {
public:
    explicit PracticeText(w_zerak& window);

    // ---- practice state owned here ----------------------------------------
    long ll_filesetup = 0;      // file number of the whole-file read in progress
    QString ls_string;          // the practice text, line breaks removed
    QString ls_stringnew;       // the characters of the current page
    QByteArray lb_txt;          // bytes of the most recent whole-file read
    long ll_flen = 0;           // length of ls_string in characters
    long ll_page = 0;           // page count: (ll_flen + 19) / 20
    long ll_pagenum = 0;        // text position of the page's first character: 1, 21, 41 ...
    long ll_pageno = 0;         // number of the current page, from 1
    long ll_history = 0;        // 1 once a page went into the history list
    QStringList ls_word;        // the seven step texts, element i-1 is step text i
    QString key_tips;           // the key-characters text

    // The clock, shared with the commands and the typing grid.
    QString ls_time;            // "" none loaded, "0" loaded, "1" running, "2" paused
    long l_time = 0;            // elapsed seconds

    // ---- step files ---------------------------------------------------------
    void wf_bzexecl();
    void wf_smexecl();
    // One whole-file read into lb_txt, decoded in the ANSI code page; a file
    // that cannot be read gives the empty text.
    QString readWholeText(const QString& path);

    // ---- loading ----------------------------------------------------------
    void ddlb_1_selectionchanged(int index);   // load the step the step list shows
    void ddlb_3_selectionchanged(int index);   // load the article the article list shows

    // ---- paging -------------------------------------------------------------
    void wf_page(const QString& as_type);      // "first", "up", "down"
    void pb_1_clicked();
    void pb_2_clicked();

    // ---- explanation panel -------------------------------------------------
    void f_showsm(long row);
    void dw_sm_clicked(long row);

    // ---- statistics, history, end of a text --------------------------------
    void timer();
    void wf_send();
    void wf_history();
    void wf_next();

private:
    // What both loaders do around building a text: the first page and cell,
    // no cell checked yet; then the text shown from its first page, the
    // counters and the clock state of a loaded text, the history emptied.
    void resetPosition();
    void showLoadedText(const QString& text);

    w_zerak& w;
};
