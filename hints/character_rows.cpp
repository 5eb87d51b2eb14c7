// The searches behind the decomposition panel's character, pinyin and
// remark.

#include "hints/character_rows.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"

#include <array>

namespace character_rows {

namespace {

// The rows of one character that can describe it, in order of preference;
// the first row that one of them finds decides.
constexpr std::array<const char*, 8> PreferenceTails = {
    " and len(enter3)<3 and left(bz,2)='/1'",
    " and len(enter3)<3 and left(bz,2)='/2'",
    " and len(enter3)<3",
    " and len(enter3)<4 and left(bz,2)='/1'",
    " and len(enter3)<4 and left(bz,2)='/2'",
    " and left(bz,2)='/1'",
    " and len(enter3)<4",
    "",
};

}  // namespace

long preferredRow(const pf::DataStore& store, const QString& character)
{
    if (character.isEmpty())
        return 0;
    // A decomposition of blanks only describes nothing: such a row is
    // passed over like one with an empty decomposition.
    const QString base = QStringLiteral("hz = ") + pf::quoted(character, QLatin1Char('\'')) +
                         QStringLiteral(" and LEN(hzfj)>0 and pos(hzfj, 'v')<1 and trim(hzfj)<>''");
    for (const char* tail : PreferenceTails) {
        const long found = store.Find(base + QLatin1String(tail), 1, store.RowCount());
        if (found >= 1)
            return found;
    }
    return 0;
}

QString pinyin(const pf::DataStore& store, const QString& character)
{
    if (character.isEmpty())
        return QString(QLatin1String(""));
    const long row = store.Find(
        QStringLiteral("hz = ") + pf::quoted(character) + QStringLiteral(" and tmp_py <> \"\""), 1, store.RowCount());
    if (row < 1)
        return QString(QLatin1String(""));
    return store.GetItemString(row, QStringLiteral("tmp_py")).value_or(QString(QLatin1String("")));
}

QString remark(const pf::DataStore& store, const QString& character)
{
    return remarkOfRow(store, preferredRow(store, character));
}

QString remarkOfRow(const pf::DataStore& store, long row)
{
    if (row < 1)
        return QString(QLatin1String(""));
    const QString bz = store.GetItemString(row, QStringLiteral("bz")).value_or(QString(QLatin1String("")));
    return bz.startsWith(QLatin1Char('/')) ? bz.mid(2) : bz;
}

}  // namespace character_rows
