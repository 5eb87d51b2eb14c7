#include "platform/engine/report_file.h"

#include "platform/services/files.h"

#include <cstdio>

namespace pf {

namespace {

long load(DataStore& store, const QString& text, const QStringList& columns, const QString& source)
{
    store.SetDataObject(columns);

    QStringView rest(text);
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.sliced(1);
    // The heading is the first line that is not empty.
    int headingLine = 0;
    QStringView heading;
    qsizetype pos = 0;
    while (pos <= rest.size()) {
        qsizetype end = rest.indexOf(u'\n', pos);
        if (end < 0)
            end = rest.size();
        ++headingLine;
        heading = rest.sliced(pos, end - pos);
        if (heading.endsWith(u'\r'))
            heading.chop(1);
        pos = end + 1;
        if (!heading.trimmed().isEmpty())
            break;
        heading = {};
    }
    if (heading.isEmpty())
        return 0;

    DataStore::ImportLayout layout;
    layout.missingAsEmpty = true;
    for (QStringView name : heading.split(u'\t'))
        layout.columnOfField.push_back(store.ColumnIndex(name.trimmed()));
    layout.requiredFields = static_cast<int>(layout.columnOfField.size());

    long skipped = 0;
    const long loaded = store.ImportText(rest, headingLine + 1, layout, &skipped);
    if (skipped > 0)
        std::fprintf(stderr, "%s: %ld damaged line(s) skipped\n", qPrintable(source), skipped);
    return loaded;
}

}  // namespace

long LoadReportFile(DataStore& store, const QString& path, const QStringList& columns)
{
    const std::optional<QString> text = readTextFile(path);
    if (!text) {
        store.SetDataObject(columns);
        return -1;
    }
    return load(store, *text, columns, path);
}

long LoadReportText(DataStore& store, const QString& text, const QStringList& columns)
{
    return load(store, text, columns, QStringLiteral("code table"));
}

}  // namespace pf
