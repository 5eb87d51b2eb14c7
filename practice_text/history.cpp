#include "practice_text/practice_text.h"
#include "practice_text/objects.h"
#include "practice_window/w_zerak.h"

void PracticeText::wf_send() {}
void PracticeText::wf_history() {}
pf::DataWindowObject d_history() { return {}; }
