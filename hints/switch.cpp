#include "hints/hints.h"
#include "practice_window/w_zerak.h"

void Hints::cbx_f1_clicked() {}
