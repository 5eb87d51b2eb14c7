#pragma once
// Texts read together with the bytes their reading could not decode, and
// written back with those bytes where they were.
//
// A text file reads by the program's one rule (text_encoding.h); bytes that
// form no character of the encoding read as replacement characters (U+FFFD).
// Here each such replacement character carries the bytes it stands for, so a
// writer can encode the characters anew and put the undecodable bytes back
// as they were. A replacement character the file really holds (EF BF BD in
// UTF-8) is a character and carries nothing.
//
//     KeptBytesText read = decodeKeepingBytes(bytes);  // read.text as decodeText gives it
//     ... the text edited, the carried bytes following their characters ...
//     QByteArray out = encodeReadingBack(edited);       // reads back as `edited`

#include "platform/services/text_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace pf {

// One replacement character of a text and the undecodable bytes it stands for.
struct UndecodedBytes {
    qsizetype position = 0;  // index of the U+FFFD in the text
    QByteArray bytes;
    bool operator==(const UndecodedBytes&) const = default;
};

struct KeptBytesText {
    QString text;
    std::vector<UndecodedBytes> undecoded;  // by position, each on a U+FFFD of `text`
    bool operator==(const KeptBytesText&) const = default;
};

// Decodes by the program's rule: `text` is what decodeText gives. The bytes
// of a text in UTF-16 are not kept (they mean nothing in the 8-bit
// encodings it would be written in), nor those of a text whose reading this
// cannot follow character by character.
KeptBytesText decodeKeepingBytes(const QByteArray& bytes);
// The same for a file; std::nullopt when it cannot be read.
std::optional<KeptBytesText> readTextFileKeepingBytes(const QString& path);

// The text in the encoding, its byte-order mark first; each replacement
// character that carries bytes is written as those bytes.
QByteArray encodeKeepingBytes(TextEncoding encoding, const KeptBytesText& text);

// Whether the bytes read back as the text: the same characters, and the same
// undecodable bytes in the same places (neighbouring ones may read as fewer
// or more replacement characters).
bool readsBackAs(const QByteArray& bytes, const KeptBytesText& text);

// Bytes that read back as the text: in the ANSI code page where they do,
// else UTF-8, else UTF-8 with a byte-order mark. Where kept bytes would not
// read back in any of the three (joined with a neighbour into a character,
// or turning the reading to another encoding), the bytes that would join a
// neighbour are written as the replacement character itself, in the first
// of the three where the rest reads back; failing that, every replacement
// character is written as the character, as the box shows it.
QByteArray encodeReadingBack(const KeptBytesText& text);

}  // namespace pf
