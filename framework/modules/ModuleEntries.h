#pragma once

// What the framework and its modules (framework/Modules.h) agree on: the entry points
// each module exports with C linkage, and the interface the UDP module implements.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QPagedPaintDevice;
class QWidget;

namespace fw {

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

}  // namespace fw

extern "C" {
// libtovanu_sound: plays the sound file at path and returns at once.
using TovanuPlaySound = void (*)(const QString& path);
// libtovanu_sound: connects to the sound server ahead of the first play.
using TovanuPrepareSoundOutput = void (*)();
// libtovanu_print: the system's print dialog; the printer chosen, or null when cancelled.
using TovanuOpenPrintDialog = QPagedPaintDevice* (*)(QWidget* parent);
// libtovanu_udp: a new, unbound socket.
using TovanuNewDatagramPort = fw::DatagramPort* (*)();
}
