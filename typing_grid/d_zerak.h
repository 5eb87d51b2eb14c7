#pragma once
// The typing grid's DataWindow object: one row of 20 cells drawn as two
// framed lines of ten, each cell a target character, an entry cell and a
// small field.

#include "platform/widgets/datawindow.h"

pf::DataWindowObject d_zerak();
