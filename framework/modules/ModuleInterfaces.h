#pragma once

// What the framework and its modules (framework/Modules.h) agree on: one interface per
// module, which the module's plugin object implements. The interface's identifier carries
// its version: a module built against another version is not taken.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace fw {

// libtovanu_sound. Sound output runs on a thread of its own: Play, Prepare and Load hand
// their request over and return at once, whatever the sound server does.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the sound file at path.
    virtual void Play(const QString& path) = 0;
    // Connects to the sound server ahead of the first play.
    virtual void Prepare() = 0;
    // Decodes the sound file at path ahead of its first play, which then only starts it.
    virtual void Load(const QString& path) = 0;
    // Stops every sound, drops its streams and ends the sound thread, once the requests
    // before it are done; waits for that at most waitMs. False when the thread did not end
    // in time (a stalled sound server): it and all it holds are then left as they are, and
    // the process must end without tearing down Qt's sound engine. Called at the end of
    // the run, while the application is still there: Qt's sound engine is torn down after
    // it, at exit, and streams still open then crash the sound server's client library.
    virtual bool Release(int waitMs) = 0;
};

// libtovanu_print.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // The system's print dialog; the printer chosen, or null when cancelled.
    virtual std::unique_ptr<QPagedPaintDevice> Open(QWidget* parent) = 0;
    // The PDF file that a printer from Open prints into, or empty when it prints on paper.
    virtual QString OutputFile(QPagedPaintDevice* printer) const = 0;
    // Whether a printer from Open reports an error, after its page.
    virtual bool Failed(QPagedPaintDevice* printer) const = 0;
};

// One UDP socket, through Qt. Error() is the Qt socket error of the last failure.
class DatagramPort {
public:
    virtual ~DatagramPort() = default;
    // Drops any earlier binding, then binds to the port on every IPv4 interface, shared.
    virtual bool Bind(quint16 port) = 0;
    virtual bool IsBound() const = 0;
    virtual bool JoinGroup(quint32 group) = 0;
    virtual bool LeaveGroup(quint32 group) = 0;
    virtual qint64 Send(const QByteArray& bytes, quint32 address, quint16 port) = 0;
    virtual void SetMulticastOptions(bool loopback, int timeToLive) = 0;
    virtual int Error() const = 0;
};

// libtovanu_udp.
class DatagramPorts {
public:
    virtual ~DatagramPorts() = default;
    // A new, unbound socket.
    virtual std::unique_ptr<DatagramPort> New() = 0;
};

}  // namespace fw

#define TOVANU_SOUND_OUTPUT_IID "org.tovanu.SoundOutput/4"
#define TOVANU_PRINT_DIALOG_IID "org.tovanu.PrintDialog/3"
#define TOVANU_DATAGRAM_PORTS_IID "org.tovanu.DatagramPorts/2"
Q_DECLARE_INTERFACE(fw::SoundOutput, TOVANU_SOUND_OUTPUT_IID)
Q_DECLARE_INTERFACE(fw::PrintDialog, TOVANU_PRINT_DIALOG_IID)
Q_DECLARE_INTERFACE(fw::DatagramPorts, TOVANU_DATAGRAM_PORTS_IID)
