#pragma once
// The typing grid while the learner types: keystrokes and the candidate
// pop-up, committing a candidate, checking and colouring a cell, the commit
// and movement keys, the display keys and text typed with another input
// method. Owns the current cell and the typed and correct counters.

#include <QHash>
#include <QString>

class w_zerak;

class TypingGrid {
public:
    explicit TypingGrid(w_zerak& window);

    // ---- state owned here ---------------------------------------------------
    QString ls_colname;      // current entry column: "as_code" + n
    long ll_colname = 0;     // current cell number n, 1 to 20 (21 right after cell 20 was filled)
    long ll_hznum = 0;       // cells checked
    long ll_truenum = 0;     // cells right (black +1, blue -1)
    QString ls_hz;           // candidate of the last commit, or the page's cell-20 target
    QString str_codein;      // code typed for the last commit
    QString str_code;        // code of the candidate taken (never read)
    long codeinCell = 0;     // cell whose commit str_codein holds until its Enter (0: none)
    // Every check is remembered by the text position of its cell, so that
    // Backspace takes back exactly what the reopened cell's check counted.
    void rememberCheck(long cell, int rightDelta);
    bool takeBackCheck(long cell, int* rightDelta);
    QHash<long, int> checkedCells;   // text position -> correct-count change
    QString checkedText;             // the practice text the records belong to

    // ---- window functions -------------------------------------------------
    // Every occurrence of as_old replaced by as_new, left to right, resuming
    // after each inserted text. A null source gives null.
    static QString gf_replace(const QString& as_source, const QString& as_old, const QString& as_new);
    void wf_china(const QString& as_type);
    int wf_check();
    static int wf_letter(const QString& as_col);

    // ---- grid events ------------------------------------------------------
    long ue_key(int key, unsigned keyflags);
    long editchanged(long row, const QString& column, const QString& data);
    long itemchanged(long row, const QString& column, const QString& data);
    long other(unsigned message);

    // ---- display keys of ue_key --------------------------------------------
    void key_f1();   // decomposition of the current target, once, while the hint switch is off
    void key_f6();   // the system's font tuner
    void key_f7();   // font cycle of the target characters and entry cells
    void key_f8();   // target characters one unit smaller
    void key_f9();   // target characters one unit larger

private:
    w_zerak& w;
};
