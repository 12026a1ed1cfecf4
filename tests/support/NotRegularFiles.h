#pragma once

// Things that can stand at a file's path without being a regular file, and a guard that
// turns "the program waits on a pipe for ever" into a failed test instead of a hung one.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tovanu::testing {

enum class NotRegular { NamedPipe, Socket, Device, LinkToPipe };

inline const char* Name(NotRegular kind)
{
    switch (kind) {
    case NotRegular::NamedPipe: return "named_pipe";
    case NotRegular::Socket: return "socket";
    case NotRegular::Device: return "device";
    case NotRegular::LinkToPipe: return "link_to_named_pipe";
    }
    return "?";
}

inline void PrintTo(NotRegular kind, std::ostream* os)
{
    *os << Name(kind);
}

// Puts a thing of that kind at path (which must not exist yet). A device is a link to
// /dev/zero, which never ends; a socket is bound and then let go, leaving its node.
inline void MakeNotRegular(NotRegular kind, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case NotRegular::NamedPipe: ASSERT_EQ(::mkfifo(native.constData(), 0644), 0) << native.constData(); break;
    case NotRegular::LinkToPipe: {
        const QString pipe = path + QStringLiteral(".pipe");
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        ASSERT_TRUE(QFile::link(pipe, path));
        break;
    }
    case NotRegular::Device: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case NotRegular::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(native.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
        std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        ::close(fd);
        ASSERT_EQ(bound, 0);
        break;
    }
    }
}

// While it lives, watches the given paths (named pipes, or links to them). When the guarded code has not finished
// after the grace time, it counts as stuck: the guard then opens each pipe for writing
// and closes it again, over and over, so that a reader waiting on one is let go (it reads
// the end of the file) and the test can fail instead of hanging.
class PipeGuard {
public:
    explicit PipeGuard(QStringList pipes, std::chrono::milliseconds grace = std::chrono::seconds(10))
        : m_pipes(std::move(pipes)), m_thread([this, grace] { watch(grace); })
    {
    }
    ~PipeGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    // True when the guarded code had to be let go from a pipe.
    bool Fired() const { return m_fired; }

private:
    void watch(std::chrono::milliseconds grace)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, grace, [this] { return m_done; }))
            return;
        m_fired = true;
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
            for (const QString& pipe : m_pipes) {
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    }

    QStringList m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

}  // namespace tovanu::testing
