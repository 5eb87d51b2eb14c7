#pragma once
// Design values of the practice window's 65 controls, in creation order.

#include "platform/widgets/controls.h"

#include <vector>

namespace w_zerak_window {
constexpr int Width = 3717;   // outer size, window units
constexpr int Height = 2520;
constexpr long Background = 15780518;
}  // namespace w_zerak_window

const std::vector<pf::ControlDesign>& w_zerakDesign();
