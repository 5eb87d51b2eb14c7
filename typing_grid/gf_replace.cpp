#include "typing_grid/typing_grid.h"

// Null texts follow the runtime: a null source gives null, a null search text
// leaves the source as it is, and a null replacement makes the result null
// once there is something to replace.
QString TypingGrid::gf_replace(const QString& as_source, const QString& as_old, const QString& as_new)
{
    if (as_source.isNull())
        return QString();
    if (as_old.isNull() || as_old.isEmpty())
        return as_source;

    qsizetype position = as_source.indexOf(as_old);
    if (position < 0)
        return as_source;
    if (as_new.isNull())
        return QString();

    // Build the result in one pass: copy the text up to each occurrence, then
    // the replacement, and go on right behind the occurrence. That is the
    // same as searching again behind each inserted text.
    QString result;
    result.reserve(as_source.size());
    qsizetype from = 0;
    while (position >= 0) {
        result.append(QStringView(as_source).mid(from, position - from));
        result.append(as_new);
        from = position + as_old.size();
        position = as_source.indexOf(as_old, from);
    }
    result.append(QStringView(as_source).mid(from));
    return result;
}
