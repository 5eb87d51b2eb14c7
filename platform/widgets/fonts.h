#pragma once
// A design's font (face, size in points, weight) and the Qt font drawn with
// it. Every face has installed CJK faces behind it, so a Chinese face the
// system lacks, and Chinese text in a Latin face, are still drawn.

#include <QString>

class QFont;

namespace pf {

struct FontSpec {
    QString face;      // "宋体", "微软雅黑", "黑体", "Arial", "Tahoma", "Consolas"
    double points = 9;
    bool bold = false;
};
// The font for a face; a Chinese face the system lacks is stood in for by an
// installed CJK face.
QFont makeFont(const FontSpec& spec);

}  // namespace pf
