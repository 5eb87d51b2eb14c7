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

// Converters for the system ANSI code page: the system's own on Windows,
// GB18030 elsewhere (falling back to the locale's when Qt lacks GB18030).
QStringDecoder ansiDecoder(QStringConverter::Flags flags = QStringConverter::Flag::Default)
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System, flags);
#else
    QStringDecoder decoder("GB18030", flags);
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringConverter::System, flags);
#endif
}

QStringEncoder ansiEncoder()
{
#ifdef Q_OS_WIN
    return QStringEncoder(QStringConverter::System);
#else
    QStringEncoder encoder("GB18030");
    return encoder.isValid() ? std::move(encoder) : QStringEncoder(QStringConverter::System);
#endif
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

// True when the ANSI reading is the better one of two clean readings.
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
    const std::optional<QString> utf8 =
        cleanDecoding(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless), bytes);
    if (!utf8)
        return TextEncoding::Ansi;
    const std::optional<QString> ansi = cleanDecoding(ansiDecoder(QStringDecoder::Flag::Stateless), bytes);
    if (!ansi)
        return TextEncoding::Utf8;
    return ansiReadsBetter(*utf8, *ansi) ? TextEncoding::Ansi : TextEncoding::Utf8;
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
