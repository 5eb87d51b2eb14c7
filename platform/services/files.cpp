#include "platform/services/files.h"

#include "platform/services/text_encoding.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pf {

namespace {

// A file the lists leave out: the read-only attribute on Windows, no owner
// write permission elsewhere. Whether the current user may write the file
// does not matter here: the articles of a folder of another user, or of a
// read-only medium, are listed and can be practised.
bool hasReadOnlyAttribute(const QFileInfo& info)
{
    return !(info.permissions() & QFileDevice::WriteOwner);
}

// A file a write leaves alone: read-only as the lists see it, or one the
// current user cannot write.
bool refusesWrites(const QFileInfo& info)
{
    return hasReadOnlyAttribute(info) || !info.isWritable();
}

// Temporary files of a write are named ".tarvik-<digest>-<random>.tmp" in
// the folder of the file: the digest names the file written (the first 16
// hexadecimal digits of the SHA-256 of its name in UTF-8), so the name has
// one length however long the file's own name is, and no listing pattern of
// the program (*.txt, *.TXT, *.psr) names it. Writes of earlier versions
// named them "<file name>.tarvik-<random>.tmp"; those are still recognised.
const QLatin1String kTemporaryMark(".tarvik-");
const QLatin1String kTemporarySuffix(".tmp");
constexpr int kTemporaryDigestLength = 16;
constexpr int kTemporaryRandomLength = 6;
constexpr qint64 kTemporaryQuietSeconds = 60;

bool isRandomPart(QStringView text)
{
    return text.size() == kTemporaryRandomLength && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
           });
}

bool isDigest(QStringView text)
{
    return text.size() == kTemporaryDigestLength && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

QString digestOf(const QString& fileName)
{
    const QByteArray hash = QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(kTemporaryDigestLength));
}

QString temporaryName(const QString& fileName)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = kTemporaryMark + digestOf(fileName) + QLatin1Char('-');
    for (int i = 0; i < kTemporaryRandomLength; ++i)
        name += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return name + kTemporarySuffix;
}

// ".tarvik-<digest>-<random>.tmp": the digest part, or an empty view when
// the name has another form.
QStringView digestPart(const QString& candidate)
{
    const qsizetype length =
        kTemporaryMark.size() + kTemporaryDigestLength + 1 + kTemporaryRandomLength + kTemporarySuffix.size();
    if (candidate.size() != length || !candidate.startsWith(kTemporaryMark) || !candidate.endsWith(kTemporarySuffix))
        return {};
    const QStringView view(candidate);
    const QStringView digest = view.mid(kTemporaryMark.size(), kTemporaryDigestLength);
    if (!isDigest(digest) || view.at(kTemporaryMark.size() + kTemporaryDigestLength) != u'-' ||
        !isRandomPart(view.mid(kTemporaryMark.size() + kTemporaryDigestLength + 1, kTemporaryRandomLength)))
        return {};
    return digest;
}

// "<file name>.tarvik-<random>.tmp": the file name, or an empty view when
// the name has another form.
QStringView earlierFormTarget(const QString& candidate)
{
    const qsizetype tail = kTemporaryMark.size() + kTemporaryRandomLength + kTemporarySuffix.size();
    if (candidate.size() <= tail || !candidate.endsWith(kTemporarySuffix))
        return {};
    const QStringView view(candidate);
    const qsizetype nameLength = candidate.size() - tail;
    if (view.mid(nameLength, kTemporaryMark.size()) != kTemporaryMark ||
        !isRandomPart(view.mid(nameLength + kTemporaryMark.size(), kTemporaryRandomLength)))
        return {};
    return view.left(nameLength);
}

bool isTemporaryOf(const QString& candidate, const QString& fileName, const QString& digest)
{
    const QStringView own = digestPart(candidate);
    if (!own.isEmpty())
        return own == digest;
    return earlierFormTarget(candidate) == fileName;
}

bool isAnyTemporary(const QString& candidate)
{
    return !digestPart(candidate).isEmpty() || !earlierFormTarget(candidate).isEmpty();
}

// A temporary modified within the last minute may belong to a write of
// another running copy of the program, still in progress.
bool isQuiet(const QFileInfo& info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() && modified.secsTo(QDateTime::currentDateTime()) >= kTemporaryQuietSeconds;
}

// Removes the temporaries of `folder` whose names `matches` takes, but those
// of the last minute.
template <typename Matches>
void removeTemporariesWhere(const QDir& folder, Matches matches)
{
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries)
        if (matches(entry.fileName()) && !entry.isSymLink() && isQuiet(entry))
            QFile::remove(entry.absoluteFilePath());
}

// Removes what an earlier write of the file left when it failed or was
// killed before its rename.
void removeTemporaries(const QDir& folder, const QString& fileName)
{
    const QString digest = digestOf(fileName);
    removeTemporariesWhere(folder, [&](const QString& entry) { return isTemporaryOf(entry, fileName, digest); });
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

bool openRegularFile(QFile& file, const QString& path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // Opened without blocking, so that a FIFO without a writer cannot hold
    // the program; what was opened is then checked, not the name, which
    // another process could replace in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
#endif
}

std::optional<QByteArray> readFileBytes(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> readTextFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QFileInfo target(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (target.isSymLink() && !target.canonicalFilePath().isEmpty())
        target = QFileInfo(target.canonicalFilePath());
    if (target.exists() && (!target.isFile() || refusesWrites(target)))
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

QString fileInFolder(const QString& folder, const QString& name)
{
    const bool onePlace = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                          !name.contains(QLatin1Char('/')) && !name.contains(QDir::separator()) &&
                          !name.contains(QChar(u'\0'));
    return onePlace ? folder + QLatin1Char('/') + name : QString();
}

void removeTemporariesIn(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    if (dir.exists())
        removeTemporariesWhere(dir, isAnyTemporary);
}

void removeTemporariesOf(const QString& path)
{
    if (path.isEmpty())
        return;
    QFileInfo target(path);
    // The temporaries of a link's write lie beside the file it names.
    if (target.isSymLink() && !target.canonicalFilePath().isEmpty())
        target = QFileInfo(target.canonicalFilePath());
    const QDir folder = target.absoluteDir();
    if (folder.exists())
        removeTemporaries(folder, target.fileName());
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
        if (!info.isFile() || hasReadOnlyAttribute(info))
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
