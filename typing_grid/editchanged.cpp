#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

long TypingGrid::editchanged(long, const QString&, const QString&) { return 0; }
long TypingGrid::other(unsigned message) { return message == 522 ? 1 : 0; }
