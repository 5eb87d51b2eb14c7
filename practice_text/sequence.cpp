#include "practice_text/practice_text.h"
#include "practice_window/w_zerak.h"

void PracticeText::wf_next() {}
