#pragma once
// The code table every benchmark works on: 30,000 rows generated from a
// fixed seed (the same on every run), written once as a tab-separated file
// in a temporary folder, with the typed prefixes and the characters that
// occur in it.

#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

struct CodeRow {
    QString hz, enter3, flag, bz, hzfj, py;
};

struct GeneratedTable {
    std::vector<CodeRow> rows;
    QString path;                      // the file (searchf3.psr)
    std::vector<QString> prefixes[4];  // typed texts of 1, 2, 3 letters that occur
    std::vector<QString> characters;   // characters that occur
};

constexpr int kRows = 30000;

const QStringList& codeColumns();
const GeneratedTable& generatedTable();

// The tab-separated text of a code table with these rows, heading first.
QString tableText(const std::vector<CodeRow>& rows);

}  // namespace bench
