#pragma once

#include "framework/HostAddress.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

namespace tovanu::testing {

// True when loopback is the only interface that is up, as in the private network
// namespace the suite runs in: a test that sends multicast then cannot reach a real
// network.
inline bool OnlyLoopbackIsUp()
{
    bool loopbackUp = false;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        if (interface.name() != QLatin1String("lo"))
            return false;
        loopbackUp = true;
    }
    return loopbackUp;
}

// For the first lines of a test that sends multicast.
#define TOVANU_SKIP_UNLESS_PRIVATE_NETWORK()                                                                           \
    do {                                                                                                               \
        if (!::tovanu::testing::OnlyLoopbackIsUp())                                                                    \
            GTEST_SKIP() << "sends multicast: run only inside unshare --net sh -c 'ip link set lo up && "              \
                            "ip route add 224.0.0.0/4 dev lo && exec <test>'";                                         \
    } while (false)

// Stands where the Pelvoro program would: bound to the port, joined to the group on
// loopback, and collecting the datagrams that arrive.
class MulticastListener {
public:
    MulticastListener(const QHostAddress& group, quint16 port,
                      QAbstractSocket::BindMode mode = QAbstractSocket::ShareAddress
                                                       | QAbstractSocket::ReuseAddressHint)
        : m_group(group), m_port(port)
    {
        const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
        m_listening = m_socket.bind(QHostAddress::AnyIPv4, port, mode) && m_socket.joinMulticastGroup(group, loopback);
        if (m_listening) {
            m_socket.setMulticastInterface(loopback);
            m_socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        }
    }

    // The group as the program's socket takes it.
    MulticastListener(const fw::HostAddress& group, quint16 port,
                      QAbstractSocket::BindMode mode = QAbstractSocket::ShareAddress
                                                       | QAbstractSocket::ReuseAddressHint)
        : MulticastListener(group.IsNull() ? QHostAddress() : QHostAddress(group.ToIPv4Address()), port, mode)
    {
    }

    bool IsListening() const { return m_listening; }

    // Everything that reached the group before this call. A marker of our own goes to the
    // group after it and is the last thing to arrive, so nothing sent earlier can still be
    // on its way when this returns, and no test waits on a clock to be sure. Nothing when
    // the marker never comes (multicast does not reach loopback here).
    std::optional<QList<QByteArray>> CollectUntilMarker()
    {
        const QByteArray marker = QByteArrayLiteral("tovanu-test-marker-") + QByteArray::number(++m_markers);
        if (m_socket.writeDatagram(marker, m_group, m_port) != marker.size())
            return std::nullopt;
        QList<QByteArray> received;
        // The wait is only a safety net for a broken set-up; on loopback the marker is
        // normally there before writeDatagram returns.
        while (m_socket.hasPendingDatagrams() || m_socket.waitForReadyRead(5000)) {
            while (m_socket.hasPendingDatagrams()) {
                QByteArray datagram(static_cast<int>(m_socket.pendingDatagramSize()), '\0');
                const qint64 size = m_socket.readDatagram(datagram.data(), datagram.size());
                datagram.resize(static_cast<int>(qMax<qint64>(size, 0)));
                if (datagram == marker)
                    return received;
                received.append(datagram);
            }
        }
        return std::nullopt;
    }

private:
    QUdpSocket m_socket;
    QHostAddress m_group;
    quint16 m_port;
    bool m_listening = false;
    int m_markers = 0;
};

}  // namespace tovanu::testing
