#pragma once
// File services of the runtime: whole-file text in the system ANSI code page,
// initialisation-file settings, folder listings and program-folder paths.

#include <QString>
#include <QStringList>

#include <optional>

namespace pf {

// Reads a whole file as text. The bytes are decoded in the system ANSI code
// page (the system code page on Windows, GB18030 elsewhere); a file that has
// a UTF-8 byte-order mark, or is valid UTF-8 and holds non-ASCII text, is
// read as UTF-8. A missing or unreadable file gives std::nullopt.
std::optional<QString> readTextFile(const QString& path);
// Decodes bytes the same way (exposed for the importers and tests).
QString decodeText(const QByteArray& bytes);
// True when decodeText reads these bytes as UTF-8 (a byte-order mark, or
// valid UTF-8 holding non-ASCII text).
bool isUtf8Text(const QByteArray& bytes);
// Decodes bytes in the system ANSI code page only (no UTF-8 detection).
QString decodeAnsi(const QByteArray& bytes);
// Encodes text in the system ANSI code page.
QByteArray encodeAnsi(const QString& text);
// Writes the text in the ANSI code page, atomically (a temporary file in the
// same folder renamed over the target). False when it cannot be written,
// also when the file exists and is read-only (it is then left unchanged).
bool writeTextFile(const QString& path, const QString& text);
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Joins the program folder and a relative name the way the program names its
// files (gs_path + "\" + name): the backslashes of `relative` become the
// native separator, so "\part\a.txt" and "part\a.txt" both name part/a.txt.
QString joinPath(const QString& folder, const QString& relative);

// DirList with file type 0: the names (without folder), sorted, of the
// ordinary read-write files of `folder` that match `pattern` (* and ?, case
// ignored). Folders and read-only files are not listed.
QStringList dirList(const QString& folder, const QString& pattern);

// Initialisation-file settings. Reads find the section and key case-
// insensitively; a missing file, section or key gives the default.
QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);
// Reads the value as an integer (leading blanks and sign allowed, digits up
// to the first non-digit); a missing key or a value without digits gives the
// default.
long ProfileInt(const QString& file, const QString& section, const QString& key, long defaultValue);
// Creates the file, the section or the key as needed, otherwise replaces the
// value in place. Every other byte of the file (comments, other keys, blank
// lines, line ends) is kept. The file keeps its encoding (UTF-8 when it was
// UTF-8, otherwise the ANSI code page). Written atomically; 1 on success,
// -1 when the file cannot be written.
int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value);

}  // namespace pf
