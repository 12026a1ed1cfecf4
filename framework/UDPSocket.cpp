#include "UDPSocket.h"

#include "Modules.h"
#include "modules/ModuleInterfaces.h"

namespace fw {

UDPSocket::UDPSocket() = default;

UDPSocket::~UDPSocket() = default;

void UDPSocket::Connect()
{
    if (!m_socket) {
        DatagramPorts* ports = Module<DatagramPorts>("tovanu_udp");
        if (!ports) {
            m_lastError = kNotConnected;
            return;
        }
        m_socket = ports->New();
    }
    // Shared, so that a Pelvoro program listening on this machine cannot keep the
    // results from going out.
    if (!m_socket->Bind(static_cast<quint16>(m_port))) {
        failWithSocketError();
        return;
    }
    m_lastError = 0;
    // Qt forgets options set while there was no system socket; give them now.
    applyMulticastOptions();
}

bool UDPSocket::IsConnected() const
{
    return m_socket && m_socket->IsBound();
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

bool UDPSocket::JoinMulticastGroup(const HostAddress& group)
{
    if (!requireBound())
        return false;
    // Checked here so that Qt has no reason to print a warning of its own.
    if (!group.IsMulticast()) {
        m_lastError = kBadAddress;
        return false;
    }
    if (!m_socket->JoinGroup(group.ToIPv4Address())) {
        failWithSocketError();
        return false;
    }
    m_lastError = 0;
    return true;
}

void UDPSocket::LeaveMulticastGroup(const HostAddress& group)
{
    if (!requireBound())
        return;
    if (!group.IsMulticast()) {
        m_lastError = kBadAddress;
        return;
    }
    if (!m_socket->LeaveGroup(group.ToIPv4Address())) {
        failWithSocketError();
        return;
    }
    m_lastError = 0;
}

bool UDPSocket::Write(const HostAddress& address, const QByteArray& bytes)
{
    // An unbound QUdpSocket would bind itself to a port of the system's choosing and
    // send from there; a socket that could not get its port sends nothing instead.
    if (!requireBound())
        return false;
    if (address.IsNull()) {
        m_lastError = kBadAddress;
        return false;
    }
    // For UDP the system copies the datagram before the send returns.
    const qint64 written = m_socket->Send(bytes, address.ToIPv4Address(), static_cast<quint16>(m_port));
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
    m_lastError = kErrorBase + m_socket->Error();
}

void UDPSocket::applyMulticastOptions()
{
    m_socket->SetMulticastOptions(m_sendToSelf, m_routerHops);
}

}  // namespace fw
