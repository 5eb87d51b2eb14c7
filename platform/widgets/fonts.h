#pragma once
// A design's font (face, size in points, weight) and the Qt font drawn with
// it. Every face has installed CJK faces behind it, so a Chinese face the
// system lacks, and Chinese text in a Latin face, are still drawn. Outside
// Windows the three Chinese faces of the design are stood in for by
// installed faces of their kind (宋体 by a Ming face, 黑体 and 微软雅黑 by two
// different Hei faces), so each keeps a look of its own; the face's name
// stays the design's everywhere.

#include <QString>

class QFont;

namespace pf {

struct FontSpec {
    QString face;      // "宋体", "微软雅黑", "黑体", "Arial", "Tahoma", "Consolas"
    double points = 9;
    bool bold = false;
};
// The font for a face, its name first; a Chinese face the system lacks is
// stood in for by an installed CJK face of its kind.
QFont makeFont(const FontSpec& spec);

}  // namespace pf
