#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

void TypingGrid::wf_china(const QString&) {}
