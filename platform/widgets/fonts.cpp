// Design fonts to Qt fonts.

#include "platform/widgets/fonts.h"

#include <QFont>
#include <QStringList>

namespace pf {

namespace {

// The installed faces of the same kind that stand in for a Chinese face of
// the design where the system lacks it: a Song (Ming) face for 宋体, a Hei
// face for 黑体 and Micro Hei for 微软雅黑, so that the three look different
// from one another. Windows has the faces themselves.
QStringList standInsFor(const QString& face)
{
#ifdef Q_OS_WIN
    Q_UNUSED(face);
    return {};
#else
    if (face == QStringLiteral("宋体"))
        return {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    if (face == QStringLiteral("黑体"))
        return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
    if (face == QStringLiteral("微软雅黑"))
        return {QStringLiteral("WenQuanYi Micro Hei")};
    return {};
#endif
}

// Whether the face is drawn snapped to the pixels: the stand-in Ming face has
// thin strokes that small sizes would otherwise blur into grey.
bool fullyHinted(const QString& face)
{
#ifdef Q_OS_WIN
    Q_UNUSED(face);
    return false;
#else
    return face == QStringLiteral("宋体");
#endif
}

}  // namespace

QFont makeFont(const FontSpec& spec)
{
    static const QStringList cjkFallbacks = {QStringLiteral("WenQuanYi Micro Hei"),
                                             QStringLiteral("Noto Sans CJK SC"),
                                             QStringLiteral("Microsoft YaHei")};
    QFont font;
    QStringList families;
    if (!spec.face.isEmpty())
        families << spec.face << standInsFor(spec.face);
    // Every face gets the CJK stand-ins behind it: a Chinese face the system
    // lacks is drawn with them, and Latin faces need them for Chinese text.
    for (const QString& fallback : cjkFallbacks)
        if (!families.contains(fallback))
            families << fallback;
    font.setFamilies(families);
    font.setPointSizeF(spec.points > 0 ? spec.points : 9);
    font.setBold(spec.bold);
    if (fullyHinted(spec.face))
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace pf
