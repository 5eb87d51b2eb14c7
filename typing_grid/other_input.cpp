#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

long TypingGrid::itemchanged(long, const QString&, const QString&) { return 0; }
