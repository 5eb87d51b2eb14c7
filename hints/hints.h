#pragma once
// The decomposition hints: choosing the code-table row that describes a
// character, the decomposition panel, the remark, the grid's focus events
// with the key-character reminder, and the hint switch.

#include <QString>

class w_zerak;

class Hints {
public:
    explicit Hints(w_zerak& window);

    QString ls_flag;    // "false": the decomposition rows are hidden

    void wf_visble();
    void f_hzfj(const QString& fun_hz);
    void wf_fj(const QString& fun_hz);

    long itemfocuschanged(long row, const QString& column);
    long getfocus();
    void cbx_f1_clicked();

private:
    w_zerak& w;
};
