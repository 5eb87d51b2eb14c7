#pragma once
// Small file helpers shared by the services tests.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace svc_test {

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Text as UTF-8 bytes and as GB18030 bytes of a few Chinese words.
inline const QByteArray kZhongwenGb = QByteArray("\xD6\xD0\xCE\xC4");          // 中文
inline const QByteArray kZhongwenUtf8 = QByteArray("\xE4\xB8\xAD\xE6\x96\x87");  // 中文
inline const QByteArray kSongtiGb = QByteArray("\xCB\xCE\xCC\xE5");            // 宋体
inline const QByteArray kSongtiUtf8 = QByteArray("\xE5\xAE\x8B\xE4\xBD\x93");    // 宋体
inline const QByteArray kUtf8Bom = QByteArray("\xEF\xBB\xBF");

}  // namespace svc_test
