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

    // The two forms of the panel: the whole decomposition of a character,
    // or the character alone with the decomposition rows hidden. The caller
    // names the form; the character is never read for it, so a practice
    // character "*" is shown as itself.
    enum Form { Decomposition, CharacterAlone };

    void wf_visble();
    // Shows a character in the panel in the given form.
    void f_hzfj(const QString& fun_hz, Form form = Decomposition);
    // The remark of a character: it becomes the panel's character with its
    // remark and pinyin (see nameCharacter).
    void wf_fj(const QString& fun_hz);
    // The preferred code-table row of a character, or -4 (panel then shows
    // the character with no decomposition).
    long f_bestline(const QString& fun_hz);
    // Makes `character` the panel's character: st_hz1 shows it, st_py its
    // pinyin and st_fjsm its preferred row's remark, each empty when the
    // code table has none. Every write of st_hz1 goes through here, so the
    // panel never shows one character beside another's pinyin or remark.
    void nameCharacter(const QString& character);

    long itemfocuschanged(long row, const QString& column);
    long getfocus();
    void cbx_f1_clicked();
    // The full decomposition of a practice character.
    void showDecomposition(const QString& character);
    // The cell the last itemfocuschanged looked at: a page turn moves the
    // current column twice, and a key character is reminded of only once.
    struct FocusArrival {
        QString text;        // the practice text
        long position = 0;   // text position of the cell's character
        QString character;
        bool reminded = false;
    };
    FocusArrival lastArrival;

private:
    // nameCharacter with the character's preferred row already found (0:
    // none), so that the row is searched for once.
    void nameCharacter(const QString& character, long preferredRow);

    w_zerak& w;
};
