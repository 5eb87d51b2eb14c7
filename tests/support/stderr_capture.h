#pragma once
// Captures what the program writes to stderr (file descriptor 2) while the
// capture lives; lines() gives the lines written so far. Qt's own warnings
// land there too, so tests pick the lines they look for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* file = std::tmpfile();
        file_ = file;
        if (file)
            ::dup2(::fileno(file), 2);
    }
    ~StderrCapture()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
        if (file_)
            std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QStringList lines() const
    {
        std::fflush(stderr);
        if (!file_)
            return {};
        QByteArray bytes;
        std::rewind(file_);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            bytes.append(buffer, static_cast<qsizetype>(n));
        std::fseek(file_, 0, SEEK_END);
        return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The lines that contain `text`.
    QStringList linesWith(const QString& text) const { return lines().filter(text); }

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// The lines a test picked from the capture against what should be said:
// nothing (`says` is nullptr), or exactly one line that contains `says`.
inline ::testing::AssertionResult saysOneLine(const QStringList& said, const char* says)
{
    if (!says) {
        if (said.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected nothing, got: " << qPrintable(said.join('\n'));
    }
    if (said.size() != 1)
        return ::testing::AssertionFailure() << "expected one line, got " << said.size() << ": "
                                             << qPrintable(said.join('\n'));
    if (!said.first().contains(QString::fromUtf8(says)))
        return ::testing::AssertionFailure() << "the line does not say \"" << says << "\": " << qPrintable(said.first());
    return ::testing::AssertionSuccess();
}
