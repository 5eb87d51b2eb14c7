#include "hints/hints.h"
#include "practice_window/w_zerak.h"

long Hints::itemfocuschanged(long, const QString&) { return 0; }
long Hints::getfocus() { return 0; }
