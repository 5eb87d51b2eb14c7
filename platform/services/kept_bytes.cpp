#include "platform/services/kept_bytes.h"

#include "platform/services/files.h"

#include <algorithm>

namespace pf {

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr qsizetype LongestCharacter = 4;  // bytes, in UTF-8 and GB18030

bool isEightBit(TextEncoding encoding)
{
    return encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom;
}

// A stretch of the bytes: a character, or bytes of which none starts one.
struct Stretch {
    QByteArray bytes;
    QString character;  // empty for undecodable bytes
};

std::vector<Stretch> stretchesOf(TextEncoding encoding, QByteArrayView body)
{
    std::vector<Stretch> out;
    for (qsizetype at = 0; at < body.size();) {
        // A sequence the decoder takes as one broken character (a four-byte
        // GB18030 form that maps to nothing) comes as one.
        const ByteSequence sequence = sequenceAt(encoding, body, at);
        const QByteArray bytes = body.sliced(at, sequence.length).toByteArray();
        if (sequence.character) {
            out.push_back({bytes, decodeAs(encoding, bytes)});
        } else {
            if (out.empty() || !out.back().character.isEmpty())
                out.emplace_back();
            out.back().bytes += bytes;
        }
        at += sequence.length;
    }
    return out;
}

// Finds, in the reading `text` of `body`, the replacement characters that
// stand for undecodable bytes. False when the reading does not follow the
// stretches (a decoder that reads a sequence otherwise than character by
// character): then nothing is kept.
bool findUndecoded(TextEncoding encoding, QByteArrayView body, const QString& text,
                   std::vector<UndecodedBytes>* found)
{
    const std::vector<Stretch> stretches = stretchesOf(encoding, body);
    qsizetype at = 0;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        if (!s.character.isEmpty()) {
            if (QStringView(text).mid(at, s.character.size()) != s.character)
                return false;
            at += s.character.size();
            continue;
        }
        // The reading's replacement characters here, less those that real
        // replacement characters right after take.
        qsizetype shown = 0;
        while (at + shown < text.size() && text.at(at + shown).unicode() == Replacement)
            ++shown;
        for (std::size_t j = i + 1; j < stretches.size() && stretches[j].character == QChar(Replacement); ++j)
            --shown;
        const qsizetype length = s.bytes.size();
        if (shown < 1 || shown > length)
            return false;
        // Each replacement character takes its share of the bytes, in order.
        for (qsizetype k = 0; k < shown; ++k) {
            const qsizetype from = k * length / shown;
            const qsizetype to = (k + 1) * length / shown;
            found->push_back({at + k, s.bytes.mid(from, to - from)});
        }
        at += shown;
    }
    return at == text.size();
}

// The carried bytes that are usable: on a replacement character of the text,
// in order, not empty.
std::vector<UndecodedBytes> usable(const KeptBytesText& text)
{
    std::vector<UndecodedBytes> out;
    qsizetype after = 0;
    for (const UndecodedBytes& u : text.undecoded) {
        if (u.position < after || u.position >= text.text.size() || text.text.at(u.position).unicode() != Replacement ||
            u.bytes.isEmpty())
            continue;
        out.push_back(u);
        after = u.position + 1;
    }
    return out;
}

// The text as its characters and undecodable bytes in turn, neighbouring
// undecodable bytes joined: two texts that compare equal so write the same
// bytes, whatever number of replacement characters shows them.
struct Piece {
    QString characters;
    QByteArray undecoded;  // after the characters
    bool operator==(const Piece&) const = default;
};

std::vector<Piece> piecesOf(const KeptBytesText& text)
{
    std::vector<Piece> out(1);
    qsizetype at = 0;
    for (const UndecodedBytes& u : usable(text)) {
        const QStringView between = QStringView(text.text).mid(at, u.position - at);
        if (!between.isEmpty() && !out.back().undecoded.isEmpty())
            out.emplace_back();
        out.back().characters += between;
        out.back().undecoded += u.bytes;
        at = u.position + 1;
    }
    if (!out.back().undecoded.isEmpty())
        out.emplace_back();
    out.back().characters += QStringView(text.text).mid(at);
    return out;
}

// Whether the undecodable bytes joined at index `first` to `last` of the
// carried ones still read as undecodable once written in the encoding: no
// character of it starts at any of their bytes, given the bytes that follow.
bool staysUndecoded(TextEncoding encoding, const KeptBytesText& text, std::size_t first, std::size_t last)
{
    QByteArray run;
    for (std::size_t i = first; i <= last; ++i)
        run += text.undecoded[i].bytes;
    const qsizetype after = text.undecoded[last].position + 1;
    KeptBytesText following{text.text.mid(after, LongestCharacter), {}};
    for (std::size_t i = last + 1; i < text.undecoded.size(); ++i) {
        if (text.undecoded[i].position - after >= following.text.size())
            break;
        following.undecoded.push_back({text.undecoded[i].position - after, text.undecoded[i].bytes});
    }
    const QByteArray window = run + encodeKeepingBytes(encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : encoding,
                                                       following);
    for (qsizetype at = 0; at < run.size(); ++at) {
        if (sequenceAt(encoding, window, at).character)
            return false;
    }
    return true;
}

// The text with the carried bytes that would join their neighbours in the
// encoding given up: their replacement characters are written as characters.
KeptBytesText withoutJoiningBytes(TextEncoding encoding, const KeptBytesText& text)
{
    KeptBytesText in{text.text, usable(text)};
    KeptBytesText out{text.text, {}};
    for (std::size_t first = 0; first < in.undecoded.size();) {
        std::size_t last = first;
        while (last + 1 < in.undecoded.size() && in.undecoded[last + 1].position == in.undecoded[last].position + 1)
            ++last;
        if (staysUndecoded(encoding, in, first, last))
            out.undecoded.insert(out.undecoded.end(), in.undecoded.begin() + qsizetype(first),
                                 in.undecoded.begin() + qsizetype(last) + 1);
        first = last + 1;
    }
    return out;
}

// The encodings an article is written in, in the order of preference.
constexpr TextEncoding WrittenEncodings[] = {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf8Bom};

}  // namespace

KeptBytesText decodeKeepingBytes(const QByteArray& bytes)
{
    const TextEncoding encoding = detectEncoding(bytes);
    KeptBytesText out{decodeAs(encoding, bytes), {}};
    if (!isEightBit(encoding) || !out.text.contains(QChar(Replacement)))
        return out;
    const QByteArray mark = byteOrderMark(encoding);
    const QByteArrayView body = QByteArrayView(bytes).sliced(bytes.startsWith(mark) ? mark.size() : 0);
    std::vector<UndecodedBytes> found;
    if (findUndecoded(encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : encoding, body, out.text, &found))
        out.undecoded = std::move(found);
    return out;
}

std::optional<KeptBytesText> readTextFileKeepingBytes(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeKeepingBytes(*bytes);
}

QByteArray encodeKeepingBytes(TextEncoding encoding, const KeptBytesText& text)
{
    QByteArray out = byteOrderMark(encoding);
    qsizetype at = 0;
    for (const UndecodedBytes& u : usable(text)) {
        out += encodeAs(encoding, text.text.mid(at, u.position - at));
        out += u.bytes;
        at = u.position + 1;
    }
    out += encodeAs(encoding, text.text.mid(at));
    return out;
}

bool readsBackAs(const QByteArray& bytes, const KeptBytesText& text)
{
    return piecesOf(decodeKeepingBytes(bytes)) == piecesOf(text);
}

QByteArray encodeReadingBack(const KeptBytesText& text)
{
    for (TextEncoding encoding : WrittenEncodings) {
        QByteArray bytes = encodeKeepingBytes(encoding, text);
        if (readsBackAs(bytes, text))
            return bytes;
    }
    if (!usable(text).empty()) {
        for (TextEncoding encoding : WrittenEncodings) {
            const KeptBytesText kept = withoutJoiningBytes(encoding, text);
            QByteArray bytes = encodeKeepingBytes(encoding, kept);
            if (readsBackAs(bytes, kept))
                return bytes;
        }
    }
    // The text alone, each replacement character as the character: UTF-8
    // with a byte-order mark always reads back.
    const KeptBytesText plain{text.text, {}};
    for (TextEncoding encoding : WrittenEncodings) {
        QByteArray bytes = encodeKeepingBytes(encoding, plain);
        if (readsBackAs(bytes, plain))
            return bytes;
    }
    return encodeKeepingBytes(TextEncoding::Utf8Bom, plain);
}

}  // namespace pf
