#pragma once
// The design values of one control as a window's definition gives them: its
// kind, name, place and size in window units, texts, font, colours, tab
// number and the flags of its kind. A control keeps these as its Design();
// the values it changes later are its own.

#include "platform/widgets/colours.h"
#include "platform/widgets/fonts.h"

#include <QString>
#include <QStringList>

namespace pf {

enum class ControlKind {
    StaticText, CommandButton, Picture, PictureButton, DropDownList, ListBox,
    SingleLineEdit, MultiLineEdit, EditMask, CheckBox, GroupBox, Rectangle, DataWindow
};

enum class Pointer { Arrow, HyperLink, Size };
enum class Border { None, Box, Raised3D, Lowered3D, Shadow };

// One control as a window's definition gives it.
struct ControlDesign {
    QString name;
    ControlKind kind = ControlKind::StaticText;
    int x = 0, y = 0, width = 0, height = 0;  // window units
    QString text;                              // caption, design text or picture path
    FontSpec font;
    long textColor = colour::WindowText;
    long backColor = colour::TransparentBackground;
    int tabOrder = 0;                          // 0: never takes the focus by Tab
    bool enabled = true;
    bool visible = true;
    bool bringToTop = false;
    bool centred = false;                      // text alignment
    bool originalSize = false;                 // picture shown at its own size
    bool sorted = false;                       // lists
    bool vScroll = false, hScroll = false;
    bool checked = false;                      // check box
    Border border = Border::None;
    Pointer pointer = Pointer::Arrow;
    int transparency = 0;                      // per cent
    double oneLineDownTo = 0;                  // static text: see StaticText
    QStringList items;                         // list entries at design
    QString tag;
    QString accessibleName;                    // what assistive technology calls it
};

}  // namespace pf
