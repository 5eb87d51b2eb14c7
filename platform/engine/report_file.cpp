#include "platform/engine/report_file.h"

#include "platform/services/files.h"

#include <cstdio>

namespace pf {

namespace {

// What loading a text gave, for the one line that reports it.
struct Outcome {
    long rows = 0;
    long skipped = 0;
    bool blank = true;          // no heading line at all
    bool namesNoColumn = false;  // the heading names none of the columns
    bool lineEndsInCr = false;   // the heading holds a CR: lines end in CR alone
};

Outcome load(DataStore& store, QStringView text, const QStringList& columns)
{
    store.SetDataObject(columns);
    Outcome outcome;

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
        return outcome;
    outcome.blank = false;
    outcome.lineEndsInCr = heading.contains(u'\r');

    DataStore::ImportLayout layout;
    layout.missingAsEmpty = true;
    bool namesAColumn = false;
    for (QStringView name : heading.split(u'\t')) {
        layout.columnOfField.push_back(store.ColumnIndex(name.trimmed()));
        namesAColumn = namesAColumn || layout.columnOfField.back() >= 0;
    }
    // A heading that names none of the columns is no code table's.
    if (!namesAColumn) {
        outcome.namesNoColumn = true;
        return outcome;
    }
    layout.requiredFields = static_cast<int>(layout.columnOfField.size());
    outcome.rows = store.ImportText(rest, headingLine + 1, layout, &outcome.skipped);
    return outcome;
}

// One line on stderr when the file was not read whole: damaged lines were
// skipped, or a file with text in it gave no rows at all.
void report(const QString& source, const QStringList& columns, const Outcome& outcome)
{
    QString problem;
    if (outcome.namesNoColumn)
        problem = QStringLiteral("no rows: the first line names none of the columns ") +
                  columns.join(QStringLiteral(", "));
    else if (outcome.rows == 0 && outcome.skipped > 0)
        problem = QStringLiteral("no rows: all %1 line(s) after the heading are damaged").arg(outcome.skipped);
    else if (outcome.rows == 0 && !outcome.blank)
        problem = outcome.lineEndsInCr
                      ? QStringLiteral("no rows: the file is one line (its lines end in CR alone, not CR LF or LF)")
                      : QStringLiteral("no rows: the file has no line after its heading");
    else if (outcome.skipped > 0)
        problem = QStringLiteral("%1 damaged line(s) skipped").arg(outcome.skipped);
    if (!problem.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(source), qPrintable(problem));
}

}  // namespace

long LoadReportFile(DataStore& store, const QString& path, const QStringList& columns)
{
    return LoadReportFile({&store}, path, columns);
}

long LoadReportFile(std::initializer_list<DataStore*> stores, const QString& path, const QStringList& columns)
{
    const std::optional<QString> text = readTextFile(path);
    if (!text) {
        for (DataStore* store : stores)
            store->SetDataObject(columns);
        return -1;
    }
    Outcome first;
    bool reported = false;
    for (DataStore* store : stores) {
        const Outcome outcome = load(*store, *text, columns);
        if (!reported) {
            first = outcome;
            reported = true;
        }
    }
    report(path, columns, first);
    return first.rows;
}

long LoadReportText(DataStore& store, const QString& text, const QStringList& columns)
{
    const Outcome outcome = load(store, text, columns);
    report(QStringLiteral("code table"), columns, outcome);
    return outcome.rows;
}

}  // namespace pf
