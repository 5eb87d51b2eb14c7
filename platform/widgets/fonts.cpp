// Design fonts to Qt fonts.

#include "platform/widgets/fonts.h"

#include <QFont>
#include <QStringList>

namespace pf {

QFont makeFont(const FontSpec& spec)
{
    static const QStringList cjkFallbacks = {QStringLiteral("WenQuanYi Micro Hei"),
                                             QStringLiteral("Noto Sans CJK SC"),
                                             QStringLiteral("Microsoft YaHei")};
    QFont font;
    QStringList families;
    if (!spec.face.isEmpty())
        families << spec.face;
    // Every face gets the CJK stand-ins behind it: a Chinese face the system
    // lacks is drawn with them, and Latin faces need them for Chinese text.
    for (const QString& fallback : cjkFallbacks)
        if (!families.contains(fallback))
            families << fallback;
    font.setFamilies(families);
    font.setPointSizeF(spec.points > 0 ? spec.points : 9);
    font.setBold(spec.bold);
    return font;
}

}  // namespace pf
