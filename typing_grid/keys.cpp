#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

TypingGrid::TypingGrid(w_zerak& window) : w(window) {}

long TypingGrid::ue_key(int, unsigned) { return 0; }
