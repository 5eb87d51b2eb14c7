#include "hints/hints.h"
#include "practice_window/w_zerak.h"

Hints::Hints(w_zerak& window) : w(window) {}

void Hints::wf_visble() {}
void Hints::f_hzfj(const QString&) {}
void Hints::wf_fj(const QString&) {}
