#include "platform/services/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace pf {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Converters for the system ANSI code page: the system's own on Windows,
// GB18030 elsewhere (falling back to the locale's when Qt lacks GB18030).
QStringDecoder ansiDecoder()
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System);
#else
    QStringDecoder decoder("GB18030");
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringConverter::System);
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

// A read-only file in the system's sense: the read-only attribute on Windows,
// no owner write permission elsewhere (also for a user that may write anyway).
bool isReadOnlyFile(const QFileInfo& info)
{
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

bool hasUtf8Bom(const QByteArray& bytes)
{
    return bytes.startsWith(kUtf8Bom);
}

bool hasNonAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Strict check: true when every byte sequence is well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

bool isUtf8Text(const QByteArray& bytes)
{
    return hasUtf8Bom(bytes) || (hasNonAscii(bytes) && isValidUtf8(bytes));
}

QString decodeText(const QByteArray& bytes)
{
    if (hasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (!hasNonAscii(bytes))
        return QString::fromLatin1(bytes);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeAnsi(bytes);
}

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder = ansiDecoder();
    return decoder.decode(bytes);
}

QByteArray encodeAnsi(const QString& text)
{
    QStringEncoder encoder = ansiEncoder();
    return encoder.encode(text);
}

std::optional<QString> readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeText(bytes);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || isReadOnlyFile(existing)))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeTextFile(const QString& path, const QString& text)
{
    return writeFileAtomically(path, encodeAnsi(text));
}

QString joinPath(const QString& folder, const QString& relative)
{
#ifdef Q_OS_WIN
    // Windows accepts both separators; keep the names as the program wrote them.
    QString rel = relative;
    if (folder.isEmpty())
        return rel;
    const bool folderEnds = folder.endsWith('\\') || folder.endsWith('/');
    const bool relStarts = rel.startsWith('\\') || rel.startsWith('/');
    if (folderEnds && relStarts)
        return folder + rel.mid(1);
    if (folderEnds || relStarts)
        return folder + rel;
    return folder + '\\' + rel;
#else
    QString rel = relative;
    rel.replace('\\', '/');
    if (folder.isEmpty())
        return rel;
    const bool folderEnds = folder.endsWith('/');
    while (folderEnds && rel.startsWith('/'))
        rel.remove(0, 1);
    if (folderEnds || rel.startsWith('/'))
        return folder + rel;
    return folder + '/' + rel;
#endif
}

QStringList dirList(const QString& folder, const QString& pattern)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        return {};
    // "*.*" names every file, also those without an extension.
    QString wildcard = pattern.trimmed();
    if (wildcard.isEmpty() || wildcard == QLatin1String("*.*"))
        wildcard = QStringLiteral("*");
    const QRegularExpression match = QRegularExpression::fromWildcard(wildcard, Qt::CaseInsensitive);
    QStringList names;
    // Type 0 leaves out files with the hidden attribute, which only Windows
    // has; a name that begins with a dot is an ordinary file elsewhere.
#ifdef Q_OS_WIN
    const QDir::Filters filters = QDir::Files;
#else
    const QDir::Filters filters = QDir::Files | QDir::Hidden;
#endif
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        if (!info.isFile() || isReadOnlyFile(info))
            continue;
        if (!match.match(info.fileName()).hasMatch())
            continue;
        names << info.fileName();
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace pf
