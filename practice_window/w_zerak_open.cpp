#include "practice_window/w_zerak.h"

// The open, activate and close events of the practice window.

void w_zerak::open() {}
void w_zerak::activate() {}
void w_zerak::close_event() {}
