#include "EasyUDPSocket.h"

#include "framework/Text.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

// The hash wraps around in 32 bits; unsigned arithmetic does that without overflow, and
// this reads the bits back as the signed value they stand for.
qint32 AsSigned(quint32 bits)
{
    qint32 value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsDecimalDigit(const QString& character)
{
    return character.size() == 1 && character[0] >= QLatin1Char('0') && character[0] <= QLatin1Char('9');
}

// One number of a dotted address: decimal even with leading zeros, held within 32 bits.
qint32 ReadPart(const QString& digits)
{
    return fw::ToInt32(fw::Val(digits));
}

}  // namespace

EasyUDPSocket::EasyUDPSocket() : mHashBins(16777216) {}

void EasyUDPSocket::Error(int) {}

void EasyUDPSocket::Bind(qint32 port)
{
    SetPort(port);
    Connect();
    if (LastErrorCode() != 0)
        Error(LastErrorCode());
    SetSendToSelf(true);
    SetRouterHops(255);
}

void EasyUDPSocket::Register(const QString& group)
{
    if (!IsConnected())
        return;
    const QString address = HashGroupNameToIP(group);
    if (!JoinMulticastGroup(SocketAddress(address)))
        Error(LastErrorCode());
}

void EasyUDPSocket::SendMessageToGroup(const QString& group, qint32 number, const QString& data)
{
    if (!IsConnected())
        return;
    const QByteArray frame = CreatePacket(number, data);
    const QString address = HashGroupNameToIP(group);
    Write(SocketAddress(address), frame);
}

void EasyUDPSocket::Unregister(const QString& group)
{
    if (!IsConnected())
        return;
    const QString address = HashGroupNameToIP(group);
    LeaveMulticastGroup(SocketAddress(address));
    if (LastErrorCode() != 0)
        Error(LastErrorCode());
}

QByteArray EasyUDPSocket::CreatePacket(qint32 number, const QString& data)
{
    const QByteArray bytes = data.toUtf8();
    QByteArray frame(8, '\0');
    qToBigEndian<qint32>(static_cast<qint32>(bytes.size() + 8), frame.data());
    qToBigEndian<qint32>(number, frame.data() + 4);
    frame.append(bytes);
    return frame;
}

QString EasyUDPSocket::HashGroupNameToIP(const QString& group) const
{
    // Register, send and leave each ask for the same group's address; a group name can be
    // very long, so the address of the last name asked for is kept.
    if (m_hashedGroup && *m_hashedGroup == group)
        return m_hashedAddress;
    QString address;
    if (IsClassDAddress(group)) {
        address = group;
    } else {
        const QString name = fw::Lowercase(group);
        quint32 h = 0;
        const int n = fw::Len(name);
        // Position 0 comes before the first character: its code is 0 and the hash stays 0.
        // From position 1 on, the code of each character as Asc(Mid(name, i, 1)) gives it,
        // read in place rather than through a one-character copy.
        for (int i = 0; i <= n; ++i) {
            const auto c = i == 0 ? 0u : static_cast<quint32>(name.at(i - 1).unicode());
            h = (h << 5) - h + c;
            fw::GiveFrameworkATurn();
        }
        // C++'s remainder takes the sign of the dividend, as the Pelvoro program's does.
        address = AddressFromHash(AsSigned(h) % mHashBins);
    }
    m_hashedGroup = group;
    m_hashedAddress = address;
    return address;
}

bool EasyUDPSocket::IsClassDAddress(const QString& text)
{
    int points = 0;
    QString part;
    const int n = fw::Len(text);
    for (int j = 1; j <= n; ++j) {
        const QString character = fw::Mid(text, j, 1);
        fw::GiveFrameworkATurn();
        if (IsDecimalDigit(character)) {
            part += character;
        } else if (character == QLatin1String(".")) {
            const qint32 value = ReadPart(part);
            const bool inRange = points == 0 ? (value >= 224 && value <= 239) : (value >= 0 && value <= 255);
            if (!inRange)
                return false;
            part.clear();
            ++points;
        } else {
            return false;
        }
    }
    const qint32 last = ReadPart(part);
    return points == 3 && last >= 0 && last <= 255;
}

QString EasyUDPSocket::AddressFromHash(qint32 h)
{
    const auto bits = static_cast<quint32>(h);
    const quint32 b3 = (bits >> 24) & 0xFF;
    const quint32 b2 = (bits >> 16) & 0xFF;
    const quint32 b1 = (bits >> 8) & 0xFF;
    const quint32 b0 = bits & 0xFF;
    const quint32 first = (b3 + b1) % 16 + 224;
    const quint32 second = (b2 + b1) % 256;
    const quint32 third = (b0 + b1) % 256;
    const quint32 fourth = (2 * b0) % 256;
    return QStringLiteral("%1.%2.%3.%4").arg(first).arg(second).arg(third).arg(fourth);
}

fw::HostAddress EasyUDPSocket::SocketAddress(const QString& addressText)
{
    const QStringList parts = addressText.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return fw::HostAddress();
    quint32 address = 0;
    for (const QString& part : parts) {
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return fw::HostAddress();
        }
        const qint32 value = ReadPart(part);
        if (value < 0 || value > 255)
            return fw::HostAddress();
        address = (address << 8) | static_cast<quint32>(value);
    }
    return fw::HostAddress(address);
}
