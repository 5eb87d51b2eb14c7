#include "platform/services/text_encoding.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace pf {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

#ifndef Q_OS_WIN
bool hasGb18030()
{
    static const bool available = QStringDecoder("GB18030").isValid();
    return available;
}
#endif

// Converters for the system ANSI code page: the system's own on Windows,
// GB18030 elsewhere (falling back to the locale's when Qt lacks GB18030).
// Each is made where it is returned, never moved: a converter that ICU
// backs reports its errors to the object it was made as, so a moved one
// would never report an error.
QStringDecoder ansiDecoder(QStringConverter::Flags flags = QStringConverter::Flag::Default)
{
#ifndef Q_OS_WIN
    if (hasGb18030())
        return QStringDecoder("GB18030", flags);
#endif
    return QStringDecoder(QStringConverter::System, flags);
}

QStringEncoder ansiEncoder()
{
#ifndef Q_OS_WIN
    if (hasGb18030())
        return QStringEncoder("GB18030");
#endif
    return QStringEncoder(QStringConverter::System);
}

bool hasNonAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The text of a strict decoding, or nothing when a byte sequence is not
// well formed (an incomplete sequence at the end counts as an error).
template <typename Decoder>
std::optional<QString> cleanDecoding(Decoder decoder, const QByteArray& bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool isCjk(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF)       // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0x20000 && c <= 0x3FFFF)  // extensions B and later
           || (c >= 0x3000 && c <= 0x303F)    // CJK symbols and punctuation
           || (c >= 0x2014 && c <= 0x2026)    // dashes, quotation marks, ellipsis of Chinese text
           || (c >= 0xFF00 && c <= 0xFFEF);   // full-width and half-width forms
}

struct Reading {
    qsizetype plausible = 0;
    qsizetype characters = 0;
    qsizetype ascii = 0;
};

Reading judge(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    Reading r;
    r.characters = chars.size();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c < 0x80) {
            ++r.ascii;
            ++r.plausible;
        } else if (isCjk(c)) {
            ++r.plausible;
        } else if (c >= 0xA0 && c <= 0x24F) {
            const bool before = i > 0 && isAsciiLetter(chars[i - 1]);
            const bool after = i + 1 < chars.size() && isAsciiLetter(chars[i + 1]);
            if (before || after)
                ++r.plausible;
        }
    }
    return r;
}

// True when the ANSI reading is the better one of two readings.
bool ansiReadsBetter(const QString& utf8, const QString& ansi)
{
    const Reading u = judge(utf8);
    const Reading a = judge(ansi);
    if (u.characters == 0 || a.characters == 0)
        return false;
    // Compare the shares a.plausible / a.characters and u.plausible / u.characters.
    const qint64 ansiSide = qint64(a.plausible) * u.characters;
    const qint64 utf8Side = qint64(u.plausible) * a.characters;
    if (ansiSide != utf8Side)
        return ansiSide > utf8Side;
    return a.ascii < u.ascii;
}

unsigned char byteAt(QByteArrayView bytes, qsizetype i)
{
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
}

bool inRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at i, 0 when there is none
// (Unicode's table of well-formed byte sequences: no overlong form, no
// surrogate, nothing above U+10FFFF). A byte of a cut-off or damaged
// sequence, a lone continuation byte, C0, C1 and F5..FF start none.
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const unsigned char b0 = byteAt(bytes, i);
    if (b0 < 0x80)
        return 1;
    const unsigned char b1 = byteAt(bytes, i + 1);
    const unsigned char b2 = byteAt(bytes, i + 2);
    const unsigned char b3 = byteAt(bytes, i + 3);
    auto tail = [](unsigned char c) { return inRange(c, 0x80, 0xBF); };
    if (inRange(b0, 0xC2, 0xDF))
        return tail(b1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b0 == 0xED ? 0x9F : 0xBF;
        return inRange(b1, low, high) && tail(b2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b0 == 0xF4 ? 0x8F : 0xBF;
        return inRange(b1, low, high) && tail(b2) && tail(b3) ? 4 : 0;
    }
    return 0;
}

#ifndef Q_OS_WIN
// GB18030: one byte below 0x80; two bytes, a lead 81..FE and a second byte
// 40..7E or 80..FE; four bytes, lead, 30..39, 81..FE, 30..39, of which the
// ones that map to a character (the rest of the BMP, 81 30 81 30 to
// 84 31 A4 39, and the supplementary planes, 90 30 81 30 to E3 32 9A 35).
// A four-byte form that maps to nothing is undecoded as a whole, as the
// decoder reads it; any other byte that starts no character is undecoded on
// its own, and reading goes on with the byte after it.
ByteSequence gb18030SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const unsigned char b0 = byteAt(bytes, i);
    if (b0 < 0x80)
        return {1, true};
    const unsigned char b1 = byteAt(bytes, i + 1);
    const bool lead = inRange(b0, 0x81, 0xFE);
    if (lead && i + 1 < bytes.size() && (inRange(b1, 0x40, 0x7E) || inRange(b1, 0x80, 0xFE)))
        return {2, true};
    const unsigned char b2 = byteAt(bytes, i + 2);
    const unsigned char b3 = byteAt(bytes, i + 3);
    if (lead && i + 3 < bytes.size() && inRange(b1, 0x30, 0x39) && inRange(b2, 0x81, 0xFE) &&
        inRange(b3, 0x30, 0x39)) {
        const long linear = (((b0 - 0x81) * 10L + (b1 - 0x30)) * 126 + (b2 - 0x81)) * 10 + (b3 - 0x30);
        constexpr long kLastOfBmp = 39419;            // 84 31 A4 39
        constexpr long kFirstSupplementary = 189000;  // 90 30 81 30
        constexpr long kLastSupplementary = kFirstSupplementary + 0xFFFFF;
        const bool maps = linear <= kLastOfBmp || (linear >= kFirstSupplementary && linear <= kLastSupplementary);
        return {4, maps};
    }
    return {1, false};
}
#endif

// Another ANSI code page (Windows' own): a character is a sequence of up to
// four bytes that decodes to something that encodes back to the same bytes.
ByteSequence probedSequenceAt(QByteArrayView bytes, qsizetype i)
{
    if (byteAt(bytes, i) < 0x80)
        return {1, true};
    for (qsizetype length = 1; length <= std::min<qsizetype>(4, bytes.size() - i); ++length) {
        const QByteArray unit = bytes.sliced(i, length).toByteArray();
        const QString decoded = decodeAs(TextEncoding::Ansi, unit);
        if (!decoded.isEmpty() && encodeAs(TextEncoding::Ansi, decoded) == unit)
            return {length, true};
    }
    return {1, false};
}

qsizetype undecodedIn(TextEncoding encoding, QByteArrayView bytes)
{
    qsizetype undecoded = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const ByteSequence sequence = sequenceAt(encoding, bytes, i);
        if (!sequence.character)
            undecoded += sequence.length;
        i += sequence.length;
    }
    return undecoded;
}

// The ANSI code page's undecoded bytes: counted byte by byte for GB18030;
// for another code page (Windows' own), the replacement characters of the
// reading, each taken for one byte.
qsizetype undecodedAnsi(const QByteArray& bytes)
{
#ifndef Q_OS_WIN
    if (hasGb18030())
        return undecodedIn(TextEncoding::Ansi, bytes);
#endif
    if (cleanDecoding(ansiDecoder(QStringDecoder::Flag::Stateless), bytes))
        return 0;
    const QString text = decodeAs(TextEncoding::Ansi, bytes);
    return std::max<qsizetype>(1, text.count(QChar::ReplacementCharacter));
}

// UTF-16: a surrogate without its partner (two bytes) and an odd last byte.
qsizetype undecodedUtf16(const QByteArray& body, bool littleEndian)
{
    auto unitAt = [&](qsizetype k) {
        const auto first = static_cast<unsigned char>(body[2 * k]);
        const auto second = static_cast<unsigned char>(body[2 * k + 1]);
        return littleEndian ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
    };
    const qsizetype units = body.size() / 2;
    qsizetype undecoded = body.size() % 2;
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t unit = unitAt(k);
        if (QChar::isHighSurrogate(unit) && k + 1 < units && QChar::isLowSurrogate(unitAt(k + 1)))
            ++k;
        else if (QChar::isSurrogate(unit))
            undecoded += 2;
    }
    return undecoded;
}

}  // namespace

TextEncoding detectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith(kUtf16LeBom))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith(kUtf16BeBom))
        return TextEncoding::Utf16BE;
    if (!hasNonAscii(bytes))
        return TextEncoding::Ascii;
    const qsizetype utf8Undecoded = undecodedIn(TextEncoding::Utf8, bytes);
    const qsizetype ansiUndecoded = undecodedAnsi(bytes);
    if (utf8Undecoded != ansiUndecoded)
        return utf8Undecoded < ansiUndecoded ? TextEncoding::Utf8 : TextEncoding::Ansi;
    const QString utf8 = decodeAs(TextEncoding::Utf8, bytes);
    const QString ansi = decodeAs(TextEncoding::Ansi, bytes);
    return ansiReadsBetter(utf8, ansi) ? TextEncoding::Ansi : TextEncoding::Utf8;
}

ByteSequence sequenceAt(TextEncoding encoding, QByteArrayView bytes, qsizetype at)
{
    if (at >= bytes.size())
        return {};
    if (encoding != TextEncoding::Ansi) {
        const qsizetype length = utf8SequenceAt(bytes, at);
        return length > 0 ? ByteSequence{length, true} : ByteSequence{1, false};
    }
#ifndef Q_OS_WIN
    if (hasGb18030())
        return gb18030SequenceAt(bytes, at);
#endif
    return probedSequenceAt(bytes, at);
}

qsizetype undecodedBytes(TextEncoding encoding, const QByteArray& bytes)
{
    const QByteArray mark = byteOrderMark(encoding);
    const QByteArray body = !mark.isEmpty() && bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    switch (encoding) {
    case TextEncoding::Ascii:
        return std::count_if(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    case TextEncoding::Ansi:
        return undecodedAnsi(body);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return undecodedIn(TextEncoding::Utf8, body);
    case TextEncoding::Utf16LE:
        return undecodedUtf16(body, true);
    case TextEncoding::Utf16BE:
        return undecodedUtf16(body, false);
    }
    return 0;
}

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return kUtf8Bom;
    case TextEncoding::Utf16LE:
        return kUtf16LeBom;
    case TextEncoding::Utf16BE:
        return kUtf16BeBom;
    case TextEncoding::Ascii:
    case TextEncoding::Ansi:
    case TextEncoding::Utf8:
        break;
    }
    return {};
}

QString decodeAs(TextEncoding encoding, const QByteArray& bytes)
{
    const QByteArray mark = byteOrderMark(encoding);
    const QByteArray body = !mark.isEmpty() && bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    switch (encoding) {
    case TextEncoding::Ascii:
        return QString::fromLatin1(body);
    case TextEncoding::Ansi: {
        // The decoder keeps the bytes of a character cut off at the end
        // pending and gives nothing for them. Read with a line feed behind
        // them (never part of a character), they read as they would before
        // a line break: as replacement characters.
        QStringDecoder decoder = ansiDecoder();
        QString text = decoder.decode(body + '\n');
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return QString::fromUtf8(body);
    case TextEncoding::Utf16LE: {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decoder.decode(body);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return decoder.decode(body);
    }
    }
    return {};
}

QByteArray encodeAs(TextEncoding encoding, const QString& text)
{
    switch (encoding) {
    case TextEncoding::Ascii:
    case TextEncoding::Ansi: {
        QStringEncoder encoder = ansiEncoder();
        return encoder.encode(text);
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return encoder.encode(text);
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return encoder.encode(text);
    }
    }
    return {};
}

}  // namespace pf
