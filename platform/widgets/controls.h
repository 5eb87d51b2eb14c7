#pragma once
// Controls of the GUI runtime over Qt Widgets: static text, command button,
// picture, picture button, drop-down list, list box, single-line and
// multi-line edit, check box, group box, rectangle. Positions and sizes are
// in window units; colours are the runtime's numbers (red in the low byte;
// numbers with a high byte set name system colours or transparency).
//
// This header gathers the pieces; each concept has its own:
//   units.h, colours.h, fonts.h   window units, colour numbers, design fonts
//   control_design.h                a control's design values (ControlDesign)
//   keys.h                        key codes and flags, focus-loss reasons
//   control_base.h                Control<QtBase>, what every control has
//   borders.h                     drawing the borders of controls and boxes
//   static_text.h                 StaticText
//   command_button.h              CommandButton, Enter and Esc in a window
//   pictures.h                    Picture, PictureButton
//   lists.h                       ItemList, DropDownList, ListBox
//   edits.h                       SingleLineEdit, MultiLineEdit
//   check_box.h                   CheckBox
//   frames.h                      GroupBox, Rectangle, ClientEdge
//   control_set.h                 the factory, stacking, tab order, ControlSet

#include "platform/widgets/borders.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/command_button.h"
#include "platform/widgets/control_base.h"
#include "platform/widgets/control_set.h"
#include "platform/widgets/control_design.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/frames.h"
#include "platform/widgets/keys.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/units.h"
