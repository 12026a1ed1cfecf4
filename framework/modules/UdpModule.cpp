#include "framework/modules/ModuleInterfaces.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QVariant>

namespace {

class QtDatagramPort final : public fw::DatagramPort {
public:
    bool Bind(quint16 port) override
    {
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.abort();
        return m_socket.bind(QHostAddress::AnyIPv4, port,
                             QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }

    bool IsBound() const override { return m_socket.state() == QAbstractSocket::BoundState; }

    bool JoinGroup(quint32 group) override { return m_socket.joinMulticastGroup(QHostAddress(group)); }

    bool LeaveGroup(quint32 group) override { return m_socket.leaveMulticastGroup(QHostAddress(group)); }

    qint64 Send(const QByteArray& bytes, quint32 address, quint16 port) override
    {
        return m_socket.writeDatagram(bytes, QHostAddress(address), port);
    }

    void SetMulticastOptions(bool loopback, int timeToLive) override
    {
        m_socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, loopback ? 1 : 0);
        m_socket.setSocketOption(QAbstractSocket::MulticastTtlOption, timeToLive);
    }

    int Error() const override { return static_cast<int>(m_socket.error()); }

private:
    QUdpSocket m_socket;
};

}  // namespace

class UdpModule final : public QObject, public fw::DatagramPorts {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVANU_DATAGRAM_PORTS_IID)
    Q_INTERFACES(fw::DatagramPorts)

public:
    std::unique_ptr<fw::DatagramPort> New() override { return std::make_unique<QtDatagramPort>(); }
};

#include "UdpModule.moc"
