#include "typing_grid/typing_grid.h"
#include "practice_window/w_zerak.h"

void TypingGrid::key_f1() {}
void TypingGrid::key_f6() {}
void TypingGrid::key_f7() {}
void TypingGrid::key_f8() {}
void TypingGrid::key_f9() {}
