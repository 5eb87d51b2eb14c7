#pragma once
// Makes a file look older than it is: its modification time set this many
// seconds back, as a file left by a write that ended some time ago looks.
// The sweeps of temporary files leave those of the last minute alone (they
// may be another running copy's), so a test that wants a leftover removed
// ages it first.

#include <QDateTime>
#include <QFile>
#include <QString>

namespace test_support {

inline bool ageFile(const QString& path, int seconds)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

}  // namespace test_support
