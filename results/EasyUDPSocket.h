#pragma once

#include <optional>

#include "framework/UDPSocket.h"

#include <QByteArray>
#include <QString>

// Group messaging over UDP multicast: a group name stands for a class-D address, found
// by a hash of the name (or given as the address itself), and every message goes out as
// one framed datagram to that address on the socket's own port. The Pelvoro program
// derives the same address from the same name, so the rules below are part of the wire
// format and must not change.
class EasyUDPSocket : public fw::UDPSocket {
public:
    EasyUDPSocket();

    // Binds to the port, with datagrams looped back to this machine and a time-to-live
    // that lets them reach every router of the site.
    void Bind(qint32 port);
    // The three below do nothing unless the socket is bound.
    void Register(const QString& group);
    void SendMessageToGroup(const QString& group, qint32 number, const QString& data);
    void Unregister(const QString& group);

    // Total length (data bytes + 8) and number as big-endian 32-bit integers, then the
    // data as UTF-8.
    static QByteArray CreatePacket(qint32 number, const QString& data);
    // The group's address as dotted text: a class-D group name as it stands, otherwise
    // the address of the hash of the name in lower case.
    QString HashGroupNameToIP(const QString& group) const;
    // Four decimal numbers joined by three points, the first from 224 to 239 and the
    // others from 0 to 255; leading zeros are allowed and an empty number reads 0.
    static bool IsClassDAddress(const QString& text);

    // The address that a hash (already reduced by mHashBins) stands for.
    static QString AddressFromHash(qint32 h);
    // Dotted text read the way IsClassDAddress reads it (decimal, never octal); a null
    // address when it is not four numbers from 0 to 255.
    static fw::HostAddress SocketAddress(const QString& addressText);

protected:
    // Raised with LastErrorCode when a bind, join or leave fails.
    virtual void Error(int code);

    qint32 mHashBins;

private:
    mutable std::optional<QString> m_hashedGroup;
    mutable QString m_hashedAddress;
};
