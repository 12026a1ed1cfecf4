#include "UDPSocket.h"

#include <QUdpSocket>
#include <QVariant>

namespace fw {

UDPSocket::UDPSocket()
    : m_socket(std::make_unique<QUdpSocket>())
{
}

UDPSocket::~UDPSocket() = default;

void UDPSocket::Connect()
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // Shared, so that a Pelvoro program listening on this machine cannot keep the
    // results from going out.
    if (!m_socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(m_port),
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        failWithSocketError();
        return;
    }
    m_lastError = 0;
    // Qt forgets options set while there was no system socket; give them now.
    applyMulticastOptions();
}

bool UDPSocket::IsConnected() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

void UDPSocket::SetSendToSelf(bool value)
{
    m_sendToSelf = value;
    if (IsConnected())
        applyMulticastOptions();
}

void UDPSocket::SetRouterHops(int hops)
{
    m_routerHops = hops;
    if (IsConnected())
        applyMulticastOptions();
}

bool UDPSocket::JoinMulticastGroup(const QHostAddress& group)
{
    if (!requireBound())
        return false;
    // Checked here so that Qt has no reason to print a warning of its own.
    if (group.protocol() != QAbstractSocket::IPv4Protocol || !group.isMulticast()) {
        m_lastError = kBadAddress;
        return false;
    }
    if (!m_socket->joinMulticastGroup(group)) {
        failWithSocketError();
        return false;
    }
    m_lastError = 0;
    return true;
}

void UDPSocket::LeaveMulticastGroup(const QHostAddress& group)
{
    if (!requireBound())
        return;
    if (group.protocol() != QAbstractSocket::IPv4Protocol || !group.isMulticast()) {
        m_lastError = kBadAddress;
        return;
    }
    if (!m_socket->leaveMulticastGroup(group)) {
        failWithSocketError();
        return;
    }
    m_lastError = 0;
}

bool UDPSocket::Write(const QHostAddress& address, const QByteArray& bytes)
{
    // An unbound QUdpSocket would bind itself to a port of the system's choosing and
    // send from there; a socket that could not get its port sends nothing instead.
    if (!requireBound())
        return false;
    if (address.protocol() != QAbstractSocket::IPv4Protocol) {
        m_lastError = kBadAddress;
        return false;
    }
    // For UDP the system copies the datagram before writeDatagram returns.
    const qint64 written = m_socket->writeDatagram(bytes, address, static_cast<quint16>(m_port));
    if (written != bytes.size()) {
        failWithSocketError();
        return false;
    }
    m_lastError = 0;
    return true;
}

bool UDPSocket::requireBound()
{
    if (IsConnected())
        return true;
    m_lastError = kNotConnected;
    return false;
}

void UDPSocket::failWithSocketError()
{
    m_lastError = kErrorBase + static_cast<int>(m_socket->error());
}

void UDPSocket::applyMulticastOptions()
{
    m_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, m_sendToSelf ? 1 : 0);
    m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, m_routerHops);
}

}  // namespace fw
