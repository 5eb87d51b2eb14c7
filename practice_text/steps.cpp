#include "practice_text/practice_text.h"
#include "practice_window/w_zerak.h"

PracticeText::PracticeText(w_zerak& window) : w(window) {}

void PracticeText::wf_bzexecl() {}
void PracticeText::wf_smexecl() {}
QString PracticeText::readWholeText(const QString&) { return {}; }
void PracticeText::ddlb_1_selectionchanged(int) {}
