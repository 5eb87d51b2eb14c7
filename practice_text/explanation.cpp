#include "practice_text/practice_text.h"
#include "practice_text/objects.h"
#include "practice_window/w_zerak.h"

void PracticeText::f_showsm(long) {}
void PracticeText::dw_sm_clicked(long) {}
pf::DataWindowObject d_bz() { return {}; }
pf::DataWindowObject d_sm() { return {}; }
