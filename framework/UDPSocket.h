#pragma once

#include "HostAddress.h"

#include <QByteArray>

#include <memory>

namespace fw {

class DatagramPort;

// A UDP socket bound to one port of its own, for multicast sending. Every operation
// leaves its outcome in LastErrorCode: 0 when it went well, otherwise a code above 0.
class UDPSocket {
public:
    // LastErrorCode of a failure is kErrorBase + the Qt socket error (never 0, since Qt
    // counts its errors from -1 up), or one of the two codes of the socket's own.
    static constexpr int kErrorBase = 100;
    static constexpr int kNotConnected = 1;  // the socket is not bound (or the UDP module is missing)
    static constexpr int kBadAddress = 2;    // not an IPv4 address (or not multicast for a group)

    UDPSocket();
    virtual ~UDPSocket();
    UDPSocket(const UDPSocket&) = delete;
    UDPSocket& operator=(const UDPSocket&) = delete;

    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }

    // Binds the socket to Port on every IPv4 interface. The port is shared: another
    // socket on this machine that shares it too (a Pelvoro program listening here) may
    // hold it at the same time, while one that holds it exclusively makes this fail.
    void Connect();
    bool IsConnected() const;
    int LastErrorCode() const { return m_lastError; }

    // Whether this machine receives the multicast datagrams that the socket sends.
    bool SendToSelf() const { return m_sendToSelf; }
    void SetSendToSelf(bool value);
    // Time-to-live of the multicast datagrams.
    int RouterHops() const { return m_routerHops; }
    void SetRouterHops(int hops);

    // Joins or leaves the group on the system's default interface for it.
    bool JoinMulticastGroup(const HostAddress& group);
    void LeaveMulticastGroup(const HostAddress& group);

    // Sends the bytes as one datagram to the address, on the socket's own port. The
    // datagram has been handed to the system by the time this returns, so the socket
    // may be dropped at once. True when all the bytes went.
    bool Write(const HostAddress& address, const QByteArray& bytes);

private:
    bool requireBound();
    void failWithSocketError();
    void applyMulticastOptions();

    // Made by the UDP module on the first Connect.
    std::unique_ptr<DatagramPort> m_socket;
    int m_port = 0;
    int m_lastError = 0;
    bool m_sendToSelf = true;
    int m_routerHops = 1;
};

}  // namespace fw
