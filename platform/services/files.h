#pragma once
// File services of the runtime: whole-file text (read by the detection rule
// of text_encoding.h, written in the system ANSI code page), initialisation-
// file settings, folder listings and program-folder paths.

#include <QString>
#include <QStringList>

#include <optional>

namespace pf {

// Reads a whole file as text, decoded by the program's one detection rule
// (text_encoding.h): a byte-order mark decides, otherwise UTF-8 or the system
// ANSI code page (GB18030 outside Windows), whichever reads more plausibly.
// A missing or unreadable file gives std::nullopt.
std::optional<QString> readTextFile(const QString& path);
// Decodes bytes the same way (exposed for the importers and tests).
QString decodeText(const QByteArray& bytes);
// Decodes bytes in the system ANSI code page only (no detection).
QString decodeAnsi(const QByteArray& bytes);
// Encodes text in the system ANSI code page.
QByteArray encodeAnsi(const QString& text);
// Writes the text in the ANSI code page, atomically. False when it cannot be
// written, also when the file exists and is read-only (it is then left
// unchanged).
bool writeTextFile(const QString& path, const QString& text);
// Replaces the file's content in one step: the bytes go to a temporary file
// "<name>.tarvik-XXXXXX.tmp" beside it, which is then renamed over it, so a
// reader sees the old content or the new, never a part. A temporary file that
// an earlier write left behind (killed or failed before its rename) is
// removed first. The file keeps its permissions; a link is followed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Joins the program folder and a relative name the way the program names its
// files (gs_path + "\" + name): the backslashes of `relative` become the
// native separator, so "\part\a.txt" and "part\a.txt" both name part/a.txt.
QString joinPath(const QString& folder, const QString& relative);

// DirList with file type 0: the names (without folder), sorted, of the
// ordinary read-write files of `folder` that match `pattern` (* and ?, case
// ignored). Folders and read-only files are not listed.
QStringList dirList(const QString& folder, const QString& pattern);

// Initialisation-file settings, decoded by the detection rule of
// text_encoding.h (UTF-16 files with a byte-order mark included). Reads find
// the section and key case-insensitively; a missing file, section or key
// gives the default. The value is trimmed of blanks.
QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);
// The value exactly as the line holds it: everything after the first "=" of
// the key's line up to the line end, blanks and tabs included.
QString ProfileStringExact(const QString& file, const QString& section, const QString& key,
                           const QString& defaultValue);
// Reads the value as an integer (leading blanks and sign allowed, digits up
// to the first non-digit); a missing key or a value without digits gives the
// default.
long ProfileInt(const QString& file, const QString& section, const QString& key, long defaultValue);
// Creates the file, the section or the key as needed, otherwise replaces the
// value in place. Every other byte of the file (comments, other keys, blank
// lines, line ends) is kept. The value is written in the encoding in which
// the whole file reads back: the file's own (a byte-order mark, UTF-16
// included, is kept; an ASCII file takes the ANSI code page), else the other
// 8-bit one, else a file that read without an undecodable byte becomes UTF-8
// with a byte-order mark, and one that did not keeps its bytes and takes the
// value where it reads back (at worst behind a UTF-8 byte-order mark). Written
// atomically; 1 on success, -1 when the file cannot be written.
int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value);

}  // namespace pf
