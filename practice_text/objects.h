#pragma once
// The DataWindow objects of the practice text: the step table, the
// explanation list and the history list.

#include "platform/widgets/datawindow.h"

pf::DataWindowObject d_bz();
pf::DataWindowObject d_sm();
pf::DataWindowObject d_history();
