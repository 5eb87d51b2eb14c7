#pragma once
// File services of the runtime: whole-file text (read by the detection rule
// of text_encoding.h, written in the system ANSI code page), initialisation-
// file settings, folder listings and program-folder paths.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

#include <optional>

namespace pf {

// Opens a regular file for reading, a link to one followed. Anything else
// (a folder, a FIFO, a device, a socket) is not opened and reads as missing;
// the open never waits for a writer. Every read of the program's files goes
// through here. False when the file is not opened.
bool openRegularFile(QFile& file, const QString& path);
// The whole content of a regular file, std::nullopt as above or when the
// read fails.
std::optional<QByteArray> readFileBytes(const QString& path);
// Reads a whole file as text, decoded by the program's one detection rule
// (text_encoding.h): a byte-order mark decides, otherwise UTF-8 or the system
// ANSI code page (GB18030 outside Windows), whichever reads more plausibly.
// A missing or unreadable file, or one that is no regular file, gives
// std::nullopt.
std::optional<QString> readTextFile(const QString& path);
// Decodes bytes the same way (exposed for the importers and tests).
QString decodeText(const QByteArray& bytes);
// Decodes bytes in the system ANSI code page only (no detection).
QString decodeAnsi(const QByteArray& bytes);
// Encodes text in the system ANSI code page.
QByteArray encodeAnsi(const QString& text);
// Writes the text in the ANSI code page, atomically. False when it cannot be
// written, also when the file exists and is read-only or the current user
// cannot write it (it is then left unchanged).
bool writeTextFile(const QString& path, const QString& text);
// Replaces the file's content in one step: the bytes go to a temporary file
// ".tarvik-<digest of the name>-XXXXXX.tmp" beside it (35 characters
// whatever the file's name), which is then renamed over it, so a reader sees
// the old content or the new, never a part. The temporary files that earlier
// writes of the same file left behind (killed or failed before their rename),
// in this form and in the earlier "<name>.tarvik-XXXXXX.tmp", are removed
// first, but those modified within the last minute, which may be a write of
// another running copy still going on. The file keeps its permissions; a
// link is followed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
// Removes the temporary files of every write (both forms above) in a folder,
// but those modified within the last minute, which may belong to a write of
// another running copy of the program.
void removeTemporariesIn(const QString& folder);
// The same for the temporary files of writes of one file.
void removeTemporariesOf(const QString& path);

// Joins the program folder and a relative name the way the program names its
// files (gs_path + "\" + name): the backslashes of `relative` become the
// native separator, so "\part\a.txt" and "part\a.txt" both name part/a.txt.
QString joinPath(const QString& folder, const QString& relative);

// The path of the file with this name directly inside a folder. The name is
// one file name, joined as it is: a backslash in a name outside Windows is a
// character of it, never a separator. A name that would name another place
// ("", ".", "..", or one holding the platform's separator) gives "".
QString fileInFolder(const QString& folder, const QString& name);

// DirList with file type 0: the names (without folder), sorted, of the
// ordinary files of `folder` that match `pattern` (* and ?, case ignored).
// Folders and files with the read-only attribute (outside Windows: without
// their owner's write permission) are not listed; a file only the current
// user may not write is.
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
