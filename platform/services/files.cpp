#include "platform/services/files.h"

#include "platform/services/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace pf {

namespace {

// A read-only file in the system's sense: the read-only attribute on Windows,
// no owner write permission elsewhere (also for a user that may write anyway).
bool isReadOnlyFile(const QFileInfo& info)
{
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

// Temporary files of a write are named "<file name>.tarvik-XXXXXX.tmp" in the
// folder of the file, so that a write can tell its own leftovers from any
// other file (no listing pattern of the program, such as *.txt, names them).
const QLatin1String kTemporaryMark(".tarvik-");
const QLatin1String kTemporarySuffix(".tmp");
constexpr int kTemporaryRandomLength = 6;

QString temporaryName(const QString& fileName)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = fileName + kTemporaryMark;
    for (int i = 0; i < kTemporaryRandomLength; ++i)
        name += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return name + kTemporarySuffix;
}

bool isTemporaryOf(const QString& candidate, const QString& fileName)
{
    const qsizetype length = fileName.size() + kTemporaryMark.size() + kTemporaryRandomLength + kTemporarySuffix.size();
    if (candidate.size() != length || !candidate.startsWith(fileName + kTemporaryMark) ||
        !candidate.endsWith(kTemporarySuffix))
        return false;
    const QStringView random = QStringView(candidate).mid(fileName.size() + kTemporaryMark.size(), kTemporaryRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); });
}

// Removes what an earlier write of the file left when it failed or was
// killed before its rename.
void removeTemporaries(const QDir& folder, const QString& fileName)
{
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& entry : entries)
        if (isTemporaryOf(entry, fileName))
            QFile::remove(folder.filePath(entry));
}

// Makes the written bytes durable before the rename publishes them.
bool flushToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Replaces `target` by `source` in one step: readers see the old file or the
// new one, never a part of either.
bool replaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(nativePath(source), nativePath(target), error);
    return !error;
}

}  // namespace

QString decodeText(const QByteArray& bytes)
{
    return decodeAs(detectEncoding(bytes), bytes);
}

QString decodeAnsi(const QByteArray& bytes)
{
    return decodeAs(TextEncoding::Ansi, bytes);
}

QByteArray encodeAnsi(const QString& text)
{
    return encodeAs(TextEncoding::Ansi, text);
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
    QFileInfo target(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (target.isSymLink() && !target.canonicalFilePath().isEmpty())
        target = QFileInfo(target.canonicalFilePath());
    if (target.exists() && (!target.isFile() || isReadOnlyFile(target)))
        return false;
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return false;
    removeTemporaries(folder, target.fileName());

    QFile temporary;
    for (int attempt = 0; attempt < 16 && !temporary.isOpen(); ++attempt) {
        temporary.setFileName(folder.filePath(temporaryName(target.fileName())));
        if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !temporary.exists())
            return false;  // the folder takes no new file
    }
    if (!temporary.isOpen())
        return false;
    bool written = temporary.write(bytes) == bytes.size() && flushToDisk(temporary);
    temporary.close();
    if (written && target.exists())
        written = temporary.setPermissions(target.permissions());
    if (written)
        written = replaceFile(temporary.fileName(), target.absoluteFilePath());
    if (!written)
        temporary.remove();
    return written;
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
