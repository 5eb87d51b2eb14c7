// The text decoder, on any bytes. Reading a file gives what decoding its
// bytes gives; a UTF-8 byte-order mark decides for UTF-8; bytes below 0x80
// read as themselves; otherwise the text is one of the readings the bytes
// have (UTF-8, the ANSI code page, UTF-16 after its byte-order mark), and
// when the bytes decode cleanly in UTF-8 or in GB18030 it is a clean one of
// them: a reading that leaves bytes undecoded never wins over one that
// leaves none. Text that the ANSI code page holds comes back from
// it unchanged; a character cut off at the end of the bytes still reads as
// one; and one or two characters of the bundled code table, written in the
// ANSI code page, read back as written.

#include "fuzz_support.h"

#include "platform/services/files.h"

#include <QFile>
#include <QStringDecoder>

namespace {

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> strictGb18030(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString utf16(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

void mismatch(const QString& what, const QByteArray& bytes, const QString& got, const QStringList& expected = {})
{
    fuzz::fail(what, QStringLiteral("bytes: %1\ndecoded: %2%3")
                         .arg(fuzz::shownBytes(bytes.left(600)), fuzz::shown(got).left(600),
                              expected.isEmpty() ? QString() : QStringLiteral("\nexpected one of: ") + expected.join(QStringLiteral(", ")).left(1200)));
}

// The characters of the bundled code table, the ones the program's files
// hold.
const QStringList& tableCharacters()
{
    static const QStringList characters = [] {
        QStringList out;
        QFile file(QStringLiteral(ZERAK_SOURCE_DIR "/data/searchf3.psr"));
        if (!file.open(QIODevice::ReadOnly))
            fuzz::fail(QStringLiteral("no bundled code table"), file.fileName());
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString hz = lines[i].section(QLatin1Char('\t'), 0, 0);
            if (!hz.isEmpty() && !out.contains(hz))
                out << hz;
        }
        return out;
    }();
    return characters;
}

// One or two of them, chosen by the bytes.
QString tableText(const QByteArray& bytes, int count)
{
    const QStringList& all = tableCharacters();
    QString out;
    for (int i = 0; i < count && 2 * i + 1 < bytes.size(); ++i) {
        const unsigned n = (static_cast<unsigned char>(bytes[2 * i]) << 8) | static_cast<unsigned char>(bytes[2 * i + 1]);
        out += all[n % all.size()];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = pf::decodeText(bytes);

    const QString path = fuzz::scratch().filePath(QStringLiteral("text.txt"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fail(QStringLiteral("cannot write the file"), path);
        out.write(bytes);
    }
    const std::optional<QString> read = pf::readTextFile(path);
    if (!read || *read != text)
        mismatch(QStringLiteral("reading the file differs from decoding its bytes"), bytes,
                 read ? *read : QStringLiteral("<nothing>"), {fuzz::shown(text)});

    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QString expected = QString::fromUtf8(bytes.mid(3));
        if (text != expected)
            mismatch(QStringLiteral("a UTF-8 byte-order mark does not decide"), bytes, text, {fuzz::shown(expected)});
    } else if (ascii) {
        if (text != QString::fromLatin1(bytes))
            mismatch(QStringLiteral("ASCII does not read as itself"), bytes, text);
    } else {
        QStringList readings;
        const QString ansi = pf::decodeAnsi(bytes);
        const QString utf8 = QString::fromUtf8(bytes);
        bool known = text == ansi || text == utf8;
        readings << fuzz::shown(ansi) << fuzz::shown(utf8);
        const std::optional<QString> cleanUtf8 = strictUtf8(bytes);
        const std::optional<QString> cleanGb = strictGb18030(bytes);
        if ((cleanUtf8 || cleanGb) && text != cleanUtf8 && text != cleanGb && !bytes.startsWith("\xFF\xFE") &&
            !bytes.startsWith("\xFE\xFF"))
            mismatch(QStringLiteral("a reading with undecoded bytes won over a clean one"), bytes, text,
                     {fuzz::shown(cleanUtf8), fuzz::shown(cleanGb)});
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            const QString u16 = utf16(bytes.mid(2), bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                                  : QStringConverter::Utf16BE);
            known = known || text == u16;
            readings << fuzz::shown(u16);
        }
        if (!known)
            mismatch(QStringLiteral("the text is none of the readings of the bytes"), bytes, text, readings);
    }

    // A character cut off at the end of the bytes is no character lost: it
    // reads as it does before a line break.
    if (pf::decodeAnsi(bytes + '\n') != pf::decodeAnsi(bytes) + u'\n')
        mismatch(QStringLiteral("the ANSI reading drops the end of the bytes"), bytes, pf::decodeAnsi(bytes),
                 {fuzz::shown(pf::decodeAnsi(bytes + '\n'))});

    // What the ANSI code page holds comes back from it: every character (a
    // broken surrogate pair, which only UTF-16 bytes can give, is none).
    if (QStringView(text).isValidUtf16() && pf::decodeAnsi(pf::encodeAnsi(text)) != text)
        mismatch(QStringLiteral("the ANSI code page does not give the text back"), pf::encodeAnsi(text), pf::decodeAnsi(pf::encodeAnsi(text)),
                 {fuzz::shown(text)});

    // One or two characters of the code table, written in the ANSI code page,
    // read back.
    for (int n = 1; n <= 2; ++n) {
        const QString chinese = tableText(bytes, n);
        if (fuzz::characters(chinese).size() != std::size_t(n))
            break;
        const QByteArray written = pf::encodeAnsi(chinese);
        const QString back = pf::decodeText(written);
        if (back != chinese)
            mismatch(QStringLiteral("characters of the code table read back otherwise"), written, back,
                     {fuzz::shown(chinese)});
    }
    return 0;
}
