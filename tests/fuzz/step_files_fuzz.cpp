// The step files as the practice window reads them, on any bytes: the input
// is the step table (explain\explain.txt), the explanation list
// (explain\sm.txt) and a step text (step\st1.txt) at once. The tables are
// imported into grids with the practice window's objects, from their second
// line; a plain reading of the format gives the rows that must arrive. Each
// step name of the list finds its own first row, the step and explanation
// numbers read without fault, an explanation's "\n" marks become line
// breaks, and a step text, its line breaks taken out, is paged into whole
// characters: the pages put together give the text again.

#include "fuzz_support.h"

#include "platform/services/files.h"
#include "platform/widgets/datawindow.h"
#include "practice_text/characters.h"
#include "practice_text/objects.h"
#include "practice_text/step_table.h"
#include "practice_window/w_zerak.h"

#include <QApplication>
#include <QFile>

#include <memory>

namespace {

using Row = std::vector<pf::Value>;

// Tab-separated rows from line `firstLine` on: fields in column order, a
// missing field is null, extra fields are dropped, empty lines are skipped.
std::vector<Row> plainReading(const QString& text, int firstLine, int columns)
{
    std::vector<Row> rows;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = firstLine - 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        Row row(columns);
        for (int c = 0; c < columns && c < fields.size(); ++c)
            row[c] = fields[c];
        rows.push_back(row);
    }
    return rows;
}

class Check {
public:
    explicit Check(const QByteArray& bytes) : bytes_(bytes) {}
    [[noreturn]] void fail(const QString& what, const QString& how) const
    {
        fuzz::fail(what, how + QStringLiteral("\nfile: ") + fuzz::shownBytes(bytes_.left(1500)));
    }
    void table(const QString& what, const pf::DataWindow& grid, const QStringList& columns,
               const std::vector<Row>& expected) const
    {
        if (grid.RowCount() != long(expected.size()))
            fail(what, QStringLiteral("%1 rows, %2 expected").arg(grid.RowCount()).arg(expected.size()));
        for (long r = 1; r <= grid.RowCount(); ++r)
            for (int c = 0; c < columns.size(); ++c) {
                const pf::Value got = grid.GetItemString(r, columns[c]);
                if (got != expected[r - 1][c])
                    fail(what, QStringLiteral("row %1 %2 is %3, %4 expected")
                                   .arg(r)
                                   .arg(columns[c], fuzz::shown(got), fuzz::shown(expected[r - 1][c])));
            }
    }

private:
    QByteArray bytes_;
};

struct Grids {
    std::unique_ptr<pf::DataWindow> steps, explanations;
};

Grids& grids()
{
    static Grids g = [] {
        pf::ControlDesign spec;
        spec.kind = pf::ControlKind::DataWindow;
        spec.width = 1000;
        spec.height = 600;
        Grids made;
        spec.name = QStringLiteral("dw_bz");
        made.steps = std::make_unique<pf::DataWindow>(spec);
        made.steps->SetDataObject(d_bz());
        spec.name = QStringLiteral("dw_sm");
        made.explanations = std::make_unique<pf::DataWindow>(spec);
        made.explanations->SetDataObject(d_sm());
        return made;
    }();
    return g;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    fuzz::scratch().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail(QStringLiteral("cannot write a step file"), path);
    out.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_step_files";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Check check(bytes);
    const QString folder = fuzz::scratch().path();
    const QString table = pf::joinPath(folder, QStringLiteral("\\explain\\explain.txt"));
    const QString list = pf::joinPath(folder, QStringLiteral("\\explain\\sm.txt"));
    const QString stepText = pf::joinPath(folder, QStringLiteral("\\step\\st1.txt"));
    for (const QString& path : {table, list, stepText})
        writeFile(path, bytes);
    const QString text = pf::decodeText(bytes);

    // The step table and the step list made from it.
    pf::DataWindow& steps = *grids().steps;
    const QStringList stepColumns = {QStringLiteral("as_xh"), QStringLiteral("as_name"), QStringLiteral("as_bz"),
                                     QStringLiteral("as_sm")};
    steps.Reset();
    steps.ImportFile(table, 2);
    const std::vector<Row> stepRows = plainReading(text, 2, 4);
    check.table(QStringLiteral("the step table"), steps, stepColumns, stepRows);

    QStringList names;
    for (long row = 1; row <= steps.RowCount(); ++row) {
        const QString name = step_table::cellOr(steps, row, QStringLiteral("as_name"), QString());
        if (!name.isEmpty())
            names << name;
    }
    names << QString(QLatin1String(""));
    for (const QString& name : names) {
        long expected = 0;
        for (std::size_t r = 0; r < stepRows.size() && expected == 0; ++r)
            if (stepRows[r][1] && *stepRows[r][1] == name)
                expected = long(r + 1);
        const long row = step_table::findRow(steps, QStringLiteral("as_name"), name);
        if (row != expected)
            check.fail(QStringLiteral("the step ") + fuzz::shown(name),
                       QStringLiteral("found in row %1, row %2 expected").arg(row).arg(expected));
        if (row < 1)
            continue;
        // What loading the step reads of its row.
        step_table::wholeNumber(step_table::cellOr(steps, row, QStringLiteral("as_sm"), QStringLiteral("-1")));
        step_table::wholeNumber(step_table::cellOr(steps, row, QStringLiteral("as_xh"), QStringLiteral("0")));
    }

    // The explanation list and the text of an explanation.
    pf::DataWindow& explanations = *grids().explanations;
    explanations.Reset();
    explanations.ImportFile(list, 2);
    const QStringList listColumns = {QStringLiteral("as_xh"), QStringLiteral("as_name"), QStringLiteral("as_sm")};
    check.table(QStringLiteral("the explanation list"), explanations, listColumns, plainReading(text, 2, 3));
    for (long row = 1; row <= explanations.RowCount() && row <= 8; ++row) {
        const QString stored = explanations.GetItemString(row, u"as_sm").value_or(QString(""));
        const QString shown = w_zerak::gf_replace(stored, QStringLiteral("\\n"), QStringLiteral("\n"));
        if (shown != QString(stored).replace(QStringLiteral("\\n"), QStringLiteral("\n")))
            check.fail(QStringLiteral("the explanation of row %1").arg(row), fuzz::shown(shown));
    }

    // A step text, paged into the grid's twenty cells.
    const std::optional<QString> read = pf::readTextFile(stepText);
    if (!read)
        check.fail(QStringLiteral("the step text cannot be read"), stepText);
    QString practice = w_zerak::gf_replace(*read, QStringLiteral("\r"), QString(""));
    practice = w_zerak::gf_replace(practice, QStringLiteral("\n"), QString(""));
    if (practice != QString(*read).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')))
        check.fail(QStringLiteral("the line breaks of the step text"), fuzz::shown(practice));
    const QStringList characters = text_chars::split(practice);
    const long length = text_chars::length(practice);
    if (length != characters.size() || characters.join(QString()) != practice ||
        length != long(fuzz::characters(practice).size()))
        check.fail(QStringLiteral("the characters of the step text"),
                   QStringLiteral("%1 characters, %2 pieces").arg(length).arg(characters.size()));
    QString pages;
    for (long first = 1; first <= length; first += 20) {
        const QString page = text_chars::mid(practice, first, 20);
        if (text_chars::length(page) != std::min(20L, length - first + 1))
            check.fail(QStringLiteral("the page from %1").arg(first), fuzz::shown(page));
        pages += page;
    }
    if (pages != practice)
        check.fail(QStringLiteral("the pages of the step text"), fuzz::shown(pages));
    for (long i = 1; i <= length && i <= 64; ++i)
        if (text_chars::at(practice, i) != characters[i - 1])
            check.fail(QStringLiteral("character %1 of the step text").arg(i), fuzz::shown(text_chars::at(practice, i)));
    return 0;
}
