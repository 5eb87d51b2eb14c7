#include "practice_text/practice_text.h"
#include "practice_window/w_zerak.h"

void PracticeText::wf_page(const QString&) {}
void PracticeText::pb_1_clicked() {}
void PracticeText::pb_2_clicked() {}
