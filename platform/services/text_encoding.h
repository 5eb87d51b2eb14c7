#pragma once
// How the program tells the encoding of a text file from its bytes, and the
// converters for each encoding. Every text the program reads (code table,
// step texts, tables, articles, settings) is decoded by this one rule:
//
// 1. A byte-order mark decides: UTF-8, UTF-16 LE or UTF-16 BE.
// 2. Without one, a file of bytes below 0x80 only is ASCII.
// 3. Otherwise it is UTF-8 or the ANSI code page (GB18030 outside Windows):
//    the one that leaves fewer bytes undecoded (bytes that start no
//    character of it; none when it decodes without error). On equal counts
//    (most often both none), the one whose text has the larger share of
//    plausible characters: CJK ideographs, CJK punctuation (with the dashes,
//    quotation marks and ellipsis U+2014 to U+2026 that Chinese text uses),
//    full-width forms, ASCII, and a Latin letter or Latin-1 sign
//    U+00A0..U+024F (a no-break space among them) only next to an ASCII
//    letter; an undecoded byte's replacement character is none of them. On
//    equal shares UTF-8 wins, unless the ANSI reading took bytes below 0x80
//    as second bytes of its characters (the UTF-8 reading then shows them as
//    ASCII glued to its characters).
//
// So "café" in UTF-8 stays "café", while CA AE (十) and C3 AB (毛) read as
// GB18030, though they are valid UTF-8 too; and a UTF-8 file with one stray
// byte still reads as UTF-8, where GB18030 would misread more of it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pf {

enum class TextEncoding {
    Ascii,    // no byte from 0x80 on: reads the same in every candidate
    Ansi,     // the system ANSI code page (GB18030 outside Windows)
    Utf8,     // UTF-8 without a byte-order mark
    Utf8Bom,  // UTF-8 with a byte-order mark
    Utf16LE,  // UTF-16 with the mark FF FE
    Utf16BE,  // UTF-16 with the mark FE FF
};

TextEncoding detectEncoding(const QByteArray& bytes);

// How many bytes of the text (after its byte-order mark) the encoding cannot
// decode: 0 when the encoding reads every byte as a character.
qsizetype undecodedBytes(TextEncoding encoding, const QByteArray& bytes);

// What starts at byte `at` of a text in an 8-bit encoding (the ANSI code
// page, or UTF-8 with or without its mark; the mark itself is not skipped):
// a character of `length` bytes, or `length` bytes that start no character
// and read as one replacement character (one byte, or a whole four-byte
// GB18030 form that maps to nothing). The counts of undecodedBytes and the
// bytes a reader keeps for a writer both come from here.
struct ByteSequence {
    qsizetype length = 0;  // 0 only at the end of the bytes
    bool character = false;
};
ByteSequence sequenceAt(TextEncoding encoding, QByteArrayView bytes, qsizetype at);

// The byte-order mark that starts a file of this encoding ("" for none).
QByteArray byteOrderMark(TextEncoding encoding);

// Decodes bytes in the encoding, skipping its byte-order mark when present.
QString decodeAs(TextEncoding encoding, const QByteArray& bytes);
// Encodes text in the encoding, without a byte-order mark. ASCII text is
// encoded in the ANSI code page.
QByteArray encodeAs(TextEncoding encoding, const QString& text);

}  // namespace pf
