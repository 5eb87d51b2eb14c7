/*
 * Copies the text between two quote characters in one pass: a~b comes out as "a~~b".
 */
#include "platform/engine/quote.h"

namespace pf {

QString quoted(const QString& text, QChar quote)
{
    QString out;
    out.reserve(text.size() + 2);
    out += quote;
    for (QChar c : text) {
        if (c == quote || c == u'~')
            out += u'~';
        out += c;
    }
    out += quote;
    return out;
}

}  // namespace pf
