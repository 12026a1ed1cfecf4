#pragma once

// Header-only: the plugin modules, which link nothing of the framework, open files the
// same way as the framework does.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw {

// Every file the program reads is opened here. A pipe would hold the open (and then each
// read) until some other program writes to it, a device can be endless or act on being
// opened, so only a regular file is opened at all; a link counts as what it points to.
inline std::unique_ptr<QFile> OpenRegularFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // The path may be swapped for a pipe between the look and the open: opened without
    // blocking, and what was opened is looked at again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
#else
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
#endif
}

// The whole of a regular file of at most maxBytes; nothing for any other file, or for one
// that goes on past the bound, of which no more than one byte past it is read.
inline std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    const std::unique_ptr<QFile> file = OpenRegularFile(path);
    if (!file || file->size() > maxBytes)
        return std::nullopt;
    QByteArray bytes = file->read(maxBytes + 1);  // it may have grown since the look
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

}  // namespace fw
